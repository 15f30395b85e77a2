/*
 * Declares one script that is also the receiver of the three callback sets, so requests from the
 * facade and answers from the network meet in the same private state. Init comes first, as it
 * stores the facade and starts the SDK. The Show methods then depend on what the load callbacks
 * have brought in so far.
 */
#pragma once
// The mediation layer beneath `AdsController`: starts the network, keeps one banner, one
// interstitial and one rewarded unit loaded with a reload back-off, and turns the network's
// callbacks into the facade's events, counters and monetisation sends.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/sdk/MediationNetwork.h"

namespace engine {
class TypeRegistry;
}

class AdsController;

// The object hands itself to the network both as owner and as callback target, once for each ad
// kind.
class MaxAdsController : public engine::Script,
                         public engine::sdk::BannerCallbacks,
                         public engine::sdk::InterstitialCallbacks,
                         public engine::sdk::RewardedCallbacks {
public:
    bool IsBannerLoaded() const { return _isBannerLoaded; }
    float bannerReloadTimeOut() const { return _bannerReloadTimeOut; }
    float rewardReloadTimeout() const { return _rewardReloadTimeout; }
    float intertitialsReloadTimeOut() const { return _intertitialsReloadTimeOut; }
    bool rewardBackup() const { return _rewardBackup; }
    const std::string& placementNameInster() const { return _placementNameInster; }
    bool initDone() const { return _initDone; }
    const std::string& curPlacementNameReward() const { return _curPlacementNameReward; }
    int timeOutRewardBackUp() const { return _timeOutRewardBackUp; }

    void Init(AdsController* adsController);
    std::string GetLogSDK() const;

    void InitBanner();
    void RequestBaner();
    void ReloadBanner();
    // Returns false when no banner is loaded yet, after starting a load.
    bool ShowBanner(const std::string& placementName);
    void HideBanner();

    void InitIntertitials();
    void RequestIntertitials() {}
    void ReloadIntertitials();
    bool IsInterstitialAdReady() const;
    void ShowIntertitial(const std::string& placementName);
    void CallSegmentIs(int /*levelCurrent*/) {}

    void InitRewarded();
    void RequestRewardedVideo();
    // True also when only an interstitial is ready, as it can stand in for the rewarded ad.
    bool IsVideoRewaredReady() const;
    // Shows an ad now or starts a timed wait for one; the facade's OnWaitVideoReward tells the two
    // apart.
    void ShowRewardBaseVideo(const std::string& placementName);

    // Network callbacks.
    void OnBannerLoaded() override;
    void OnBannerLoadFailed(const engine::sdk::AdError& error) override;
    void OnBannerClicked() override;
    void OnBannerExpanded() override;
    void OnBannerCollapsed() override;
    void OnBannerRevenuePaid() override;
    void OnInterstitialLoaded() override;
    void OnInterstitialLoadFailed(const engine::sdk::AdError& error) override;
    void OnInterstitialDisplayed() override;
    void OnInterstitialClicked() override;
    void OnInterstitialHidden() override;
    void OnInterstitialDisplayFailed(const engine::sdk::AdError& error) override;
    void OnRewardedLoaded() override;
    void OnRewardedLoadFailed(const engine::sdk::AdError& error) override;
    void OnRewardedDisplayed() override;
    void OnRewardedClicked() override;
    void OnRewardedRevenuePaid() override;
    void OnRewardedHidden() override;
    void OnRewardedDisplayFailed(const engine::sdk::AdError& error) override;
    void OnRewardedReceivedReward(const std::string& label, int amount) override;

    static void Register(engine::TypeRegistry& r);

private:
    // Runs its set-up once per Init, guarded by `_initDone`.
    void OnSdkInitialized();
    // Grows a reload delay by `step` while it is below `cap`.
    static float BackOff(float& delay, float step, float cap);

    // Null until Init has run, so the callbacks test it before each use.
    engine::Ref<AdsController> _adsController;
    bool _isBannerLoaded = false;
    // Set at the first creation and not cleared by Init, so a second Init reloads the existing
    // banner and does not make another.
    bool _bannerCreated = false;
    // The delay last used after a failed banner load; zero means that the next failure starts from
    // the first step.
    float _bannerReloadTimeOut = 0;
    float _rewardReloadTimeout = 0;
    float _intertitialsReloadTimeOut = 0;
    // True while an interstitial is standing in for a rewarded ad; it decides which events the
    // facade gets.
    bool _rewardBackup = false;
    std::string _placementNameInster;
    bool _initDone = false;
    // How long a player waits for a rewarded load before the toast appears and the cover goes.
    int _timeOutRewardBackUp = 7;
    std::string _curPlacementNameReward;
    // Each wait for a rewarded load has its own number, so only its own task ends it.
    int _rewardWait = 0;
};
