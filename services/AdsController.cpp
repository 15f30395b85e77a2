#include "services/AdsController.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "shell/CUtils.h"
#include "shell/Const.h"
#include "shell/ShellHooks.h"

void AdsController::Awake() {
    instance = this;
    engine::Ref<AdsController> self = this;
    ShellHooks::adsIsActionAvaiable = [] { return AdsController::IsActionAvaiable(); };
    ShellHooks::adsShowInterstitial = [self](const std::string& placement) {
        return self ? AdsController::ShowInterstitial(placement) : false;
    };
}

void AdsController::Start() { CUtils::SetActionTime(Const::ACTION_ADS_INTER); }

void AdsController::OnDestroy() {
    if (instance.Raw() != this) return;
    ShellHooks::adsIsActionAvaiable = nullptr;
    ShellHooks::adsShowInterstitial = nullptr;
}

bool AdsController::ShowBanner() {
    engine::Debug::Log("[ADS] ShowBanner: no banner loaded");
    return IsBannerShowing;
}

bool AdsController::IsActionAvaiable() {
    return CUtils::IsActionAvailable(Const::ACTION_ADS_INTER, 1, true);
}

bool AdsController::ShowInterstitial(const std::string& /*placementName*/) {
    engine::Debug::Log("[ADS]  INTERSTITIAL _ NOT SHOW _ NOT READY");
    return false;
}

bool AdsController::IsVideoRewaredReady() const { return false; }

void AdsController::ShowRewardedVideo() {
    engine::Debug::Log("[ADS] REWARDED _ NOT SHOW _ NOT READY");
    RewardedVideoAdsNotReady.Invoke();
}

void AdsController::ClearEvents() {
    for (AdsEvent* e : {&RewardedVideoAdsReady, &RewardedVideoAdsOpened,
                        &RewardedVideoAdsRewardedUser, &RewardedVideoAdsRewardedUserByInterBackUp,
                        &RewardedVideoAdsClosed, &RewardedVideoAdsNotReady, &InterstitialAdsClosed})
        e->Clear();
}

void AdsController::Register(engine::TypeRegistry& r) {
    r.Add<AdsController>("AdsController")
        .Field("IsBannerShowing", &AdsController::IsBannerShowing)
        .Method("ShowRewardedVideo", &AdsController::ShowRewardedVideo);
}
