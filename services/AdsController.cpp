#include "services/AdsController.h"

#include "base/CUtils.h"
#include "base/Const.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

void AdsController::Awake() {
    instance = this;
    CUtils::ads.Set(&_listener, this);
}

void AdsController::Start() { CUtils::SetActionTime(Const::ACTION_ADS_INTER); }

void AdsController::OnDestroy() { CUtils::ads.Clear(&_listener); }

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
