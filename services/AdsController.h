#pragma once
// The ad orchestrator as the game sees it: banner, interstitial and rewarded video, and the
// static events through which ad results come back. No ad network is wired in yet, so no ad
// is ever ready: asks are logged and answered with "no".

#include <string>

#include "base/BackOffice.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "services/AdsEvent.h"

namespace engine {
class TypeRegistry;
}

class AdsController : public engine::Script {
public:
    // Lives on the persistent objects; the latest one to wake.
    static inline engine::Ref<AdsController> instance;

    static inline AdsEvent RewardedVideoAdsReady;
    static inline AdsEvent RewardedVideoAdsOpened;
    static inline AdsEvent RewardedVideoAdsRewardedUser;
    static inline AdsEvent RewardedVideoAdsRewardedUserByInterBackUp;
    static inline AdsEvent RewardedVideoAdsClosed;
    static inline AdsEvent RewardedVideoAdsNotReady;
    static inline AdsEvent InterstitialAdsClosed;

    bool IsBannerShowing = false;

    // Shows the banner when one is loaded, else asks for one; whether it shows.
    bool ShowBanner();
    // At least one whole second since the last interstitial stamp.
    static bool IsActionAvaiable();
    static bool ShowInterstitial(const std::string& placementName);
    bool IsVideoRewaredReady() const;
    // Asks for a rewarded video; without one the not-ready event is raised.
    void ShowRewardedVideo();

    // Drops every subscriber of the static events; tests start from nobody listening.
    static void ClearEvents();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // What the base layer's interstitial call reaches.
    struct Listener : AdsListener {
        bool IsActionAvaiable() override { return AdsController::IsActionAvaiable(); }
        bool ShowInterstitial(const std::string& placementName) override {
            return AdsController::ShowInterstitial(placementName);
        }
    } _listener;
};
