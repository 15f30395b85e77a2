/*
 * Empties the static listener slots through which the game layers call each other, and offers
 * fakes whose answers are replaceable functions. A test calls ResetGameListeners first, then puts
 * the fakes it needs into their slots itself, since creating a fake does not register it. The
 * slots are static, so what one test leaves there is seen by the next unless it resets them.
 */
#pragma once
// The game layers' listener slots for tests: one call empties them all, and small fakes stand in
// for the services a test does not build.

#include <functional>
#include <string>

#include "base/BackOffice.h"
#include "base/CUtils.h"
#include "base/GameEvent.h"
#include "base/Prefs.h"
#include "services/AdsController.h"
#include "services/AppOpenAdManager.h"
#include "services/RewardedButton.h"
#include "shell/GameManager.h"
#include "shell/MotionListener.h"
#include "ui/DialogController.h"
#include "ui/PlaySceneListener.h"

namespace testing_support {

// Every slot empty and the main play mode: tests start from absent services.
inline void ResetGameListeners() {
    // A new listener slot in the game layers needs a line here too, or its listener carries over
    // from test to test.
    CUtils::ads.Reset();
    CUtils::attribution.Reset();
    CUtils::userCounters.Reset();
    CUtils::sceneFader.Reset();
    CUtils::loadingCover.Reset();
    CUtils::toast.Reset();
    Prefs::SetPlayModeName("MAIN");
    EventListener::channels.Reset();
    DialogController::collectionScreen.Reset();
    PlaySceneListener::scene.Reset();
    RewardedButton::playScene.Reset();
    AppOpenAdManager::loadingScene.Reset();
    AdsController::playScene.Reset();
    GameManager::draggables.Reset();
    MotionListener::helper.Reset();
}

// By default an action is available but the interstitial is not shown; replace either function to
// change one answer without the other.
struct FakeAds : AdsListener {
    std::function<bool()> available = [] { return true; };
    std::function<bool(const std::string&)> show = [](const std::string&) { return false; };
    bool IsActionAvaiable() override { return available(); }
    bool ShowInterstitial(const std::string& placementName) override { return show(placementName); }
};

struct FakeAttribution : AttributionListener {
    std::string id;
    std::string GetAfUserId() override { return id; }
};

// The functions run on each call, so a test can let the counts grow while the game is running.
struct FakeUserCounters : UserCountersListener {
    std::function<int()> interViews = [] { return 0; };
    std::function<int()> rewardViews = [] { return 0; };
    int TotalInterView() const override { return interViews(); }
    int TotalViewReward() const override { return rewardViews(); }
};

struct FakeSceneFader : SceneFaderListener {
    // Has no default: calling an empty std::function throws std::bad_function_call, so set it
    // before anything changes the scene.
    std::function<void(int)> gotoScene;
    void GotoScene(int sceneIndex) override { gotoScene(sceneIndex); }
};

struct FakeCollectionScreen : CollectionScreenListener {
    std::function<bool()> open = [] { return false; };
    bool IsCollectionDialogOpen() const override { return open(); }
};

struct FakeDraggables : BlockUIListener {
    // Empty at first like gotoScene above, so it must be set before use.
    std::function<void(bool)> set;
    void SetInteractable(bool interactable) override { set(interactable); }
};

}  // namespace testing_support
