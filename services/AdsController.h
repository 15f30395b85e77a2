#pragma once
// The ad orchestrator as the game sees it: banner, interstitial and rewarded video, and the
// static events through which ad results come back. The mediation layer beneath it
// (`MaxAdsController`) drives the network; nothing outside the ad code calls the network.

#include <string>

#include "base/BackOffice.h"
#include "base/Listener.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "services/AdsEvent.h"

namespace engine {
class TypeRegistry;
}

class MaxAdsController;

// The play scene, which loads the next level itself when an interstitial between levels fails.
struct InterstitialFlowListener {
    // `MainController.hasInterstital`: an interstitial was started between levels.
    virtual bool HasInterstital() const = 0;
    virtual void Continue() = 0;

protected:
    ~InterstitialFlowListener() = default;
};

class AdsController : public engine::Script {
public:
    // Lives on the persistent objects; the latest one to wake.
    static inline engine::Ref<AdsController> instance;
    // The play-scene controller sets itself here when it wakes and clears itself when it goes.
    static inline ListenerSlot<InterstitialFlowListener> playScene;

    static inline AdsEvent RewardedVideoAdsReady;
    static inline AdsEvent RewardedVideoAdsClosed;
    static inline AdsEvent RewardedVideoAdsRewardedUser;
    static inline AdsEvent RewardedVideoAdsNotReady;
    static inline AdsEvent RewardedVideoAdsOpened;
    static inline AdsEvent RewardedVideoAdsRewardedUserByInterBackUp;
    static inline AdsEvent InterstitialAdsClosed;
    static inline AdsEvent InterstitialAdsOpened;
    static inline AdsEvent OnResetCallBackReward;

    engine::Ref<MaxAdsController> maxAdsController;
    bool IsBannerShowing = false;

    bool IsRequestBanner() const { return _isRequestBanner; }
    int NumWatchVideoOnSession = 0;
    bool OnWaitVideoReward = false;
    bool IsHasAd = false;
    int LevelWatchVideoRewardEndGame = -99;

    void InitAds();
    void InitAdsNetwork();
    void RequestAds();
    // Shows the banner when one is loaded, else asks for one; whether it shows.
    bool ShowBanner();
    void HideBanner();
    void RefreshBanner();
    // At least one whole second since the last interstitial stamp.
    static bool IsActionAvaiable();
    bool ShowInterstitial(const std::string& placementName);
    bool IsIntertitialsLoaded() const;
    bool IsIntertitialsReady() const;
    bool IsLevelAdsAvailable() const { return true; }
    bool IsVideoRewaredReady() const;
    void ShowRewardBasedVideo(const std::string& placementName);
    std::string GetLogSDK() const;

    void CallEventRewardedVideoAdsOpened();
    void CallEventRewardedVideoAdsReady();
    void CallEventRewardedVideoAdsClosed();
    void CallEventRewardedVideoAdsRewardedUser();
    void CallRewardedVideoAdsRewardedUserByInterBackUp();
    void CallEventRewardedVideoAdsNotReady();
    void CallEventIntertitialsOpened();
    void CallEventInterstitialClosed();

    void onInterstitialOpened();
    void onInterstitialClosed();
    void onInterstitialLoaded(bool /*isPrecache*/) {}
    void onInterstitialFailedToLoad() {}
    void onInterstitialClicked() {}
    // The game's audio is not muted during ads.
    void OnOffAllSound(bool /*isOn*/) {}
    void ResetCallBackReward();

    // Drops every subscriber of the static events; tests start from nobody listening.
    static void ClearEvents();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool _isRequestBanner = false;

    // What the base layer's interstitial call reaches.
    struct Listener : AdsListener {
        bool IsActionAvaiable() override { return AdsController::IsActionAvaiable(); }
        bool ShowInterstitial(const std::string& placementName) override {
            return AdsController::instance &&
                   AdsController::instance->ShowInterstitial(placementName);
        }
    } _listener;
};
