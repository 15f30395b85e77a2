/*
 * Passes the game's ad requests down to maxAdsController and sends ad results back up through
 * static events. Without a maxAdsController, requests do nothing and readiness queries answer
 * false. Awake publishes the controller and its listener to the base layer, then Start initialises
 * the mediation and asks for the first ads. Interstitials are paced by one time stamp, written at
 * start and again when an interstitial closes with somebody subscribed.
 */
#include "services/AdsController.h"

#include "base/CUtils.h"
#include "base/Const.h"
#include "base/Prefs.h"
#include "base/Timer.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "services/ConstMax.h"
#include "services/MaxAdsController.h"
#include "services/UserDetectController.h"

void AdsController::Awake() {
    instance = this;
    // The base layer is handed the address of a member of this object, so OnDestroy has to take it
    // out again before the object goes.
    CUtils::ads.Set(&_listener, this);
}

void AdsController::Start() {
    InitAds();
    // Stamping at start makes the pacing gap count from launch, as if an interstitial had just
    // closed.
    CUtils::SetActionTime(Const::ACTION_ADS_INTER);
    // The back office's start-up will own this; until then the lookup runs once from here.
    if (UserDetectController::Instance) UserDetectController::Instance->GetCountry({});
}

void AdsController::OnDestroy() { CUtils::ads.Clear(&_listener); }

// Init comes before RequestAds, so the mediation has this controller before the first interstitial
// and rewarded requests go out.
void AdsController::InitAds() {
    IsBannerShowing = false;
    if (maxAdsController) maxAdsController->Init(this);
    RequestAds();
}

void AdsController::InitAdsNetwork() { IsBannerShowing = false; }

void AdsController::RequestAds() {
    if (!maxAdsController) return;
    maxAdsController->ReloadIntertitials();
    maxAdsController->RequestRewardedVideo();
}

// A banner that is not loaded is requested and the call returns false; nothing here shows it
// later, so the caller has to ask again. IsBannerShowing becomes true only after the mediation has
// accepted the show.
bool AdsController::ShowBanner() {
    if (!maxAdsController || !maxAdsController->IsBannerLoaded()) {
        engine::Debug::Log("[ADS]  BANNER _ SHOW GET CALLED _ BANNER NOT LOADED");
        if (maxAdsController) maxAdsController->RequestBaner();
        return false;
    }
    if (Prefs::currentLevel() < 0) {
        engine::Debug::Log("[ADS]  BANNER _ SHOW GET CALLED _ LEVEL < 0");
        maxAdsController->HideBanner();
        return false;
    }
    if (!maxAdsController->ShowBanner(ConstMax::PLACEMENT_BANNER_NAME)) return false;
    engine::Debug::Log("[ADS]  BANNER_IRON_ SHOW()");
    IsBannerShowing = true;
    return true;
}

void AdsController::HideBanner() {
    if (maxAdsController) maxAdsController->HideBanner();
    engine::Debug::Log("[ADS] BANNER _ HIDE()");
    IsBannerShowing = false;
}

void AdsController::RefreshBanner() {
    if (maxAdsController) maxAdsController->HideBanner();
    IsBannerShowing = false;
}

bool AdsController::IsActionAvaiable() {
    return CUtils::IsActionAvailable(Const::ACTION_ADS_INTER, 1, true);
}

bool AdsController::IsIntertitialsLoaded() const {
    return maxAdsController && maxAdsController->IsInterstitialAdReady();
}

// Loaded and past the pacing gap. ShowInterstitial itself checks only the first half, so a caller
// that wants the gap respected asks here beforehand.
bool AdsController::IsIntertitialsReady() const {
    return IsIntertitialsLoaded() && IsActionAvaiable();
}

// True means that a show was scheduled, not that an ad appeared. The loading cover goes up now,
// and half a second later it comes down and the mediation is asked for the ad. The placement name
// is captured by value because the caller's string may be gone by then.
bool AdsController::ShowInterstitial(const std::string& placementName) {
    if (!IsIntertitialsLoaded()) {
        engine::Debug::Log("[ADS]  INTERSTITIAL _ NOT SHOW _ NOT READY");
        return false;
    }
    if (LoadingCoverListener* cover = CUtils::loadingCover.get()) cover->ShowLoading(true, false);
    engine::Ref<AdsController> self = this;
    Timer::Schedule(this, 0.5f, [self, placementName] {
        if (!self) return;
        if (LoadingCoverListener* cover = CUtils::loadingCover.get()) cover->HideLoading();
        if (self->maxAdsController) self->maxAdsController->ShowIntertitial(placementName);
        engine::Debug::Log("[ADS] INTERSTITIAL Show placementName: " + placementName);
    });
    return true;
}

bool AdsController::IsVideoRewaredReady() const {
    return maxAdsController && maxAdsController->IsVideoRewaredReady();
}

void AdsController::ShowRewardBasedVideo(const std::string& placementName) {
    engine::Debug::Log("[ADS] Reward Show: placementName= " + placementName);
    if (maxAdsController) maxAdsController->ShowRewardBaseVideo(placementName);
}

std::string AdsController::GetLogSDK() const {
    return maxAdsController ? maxAdsController->GetLogSDK() : "maxAdsController == null";
}

void AdsController::CallEventRewardedVideoAdsOpened() { RewardedVideoAdsOpened.Invoke(); }

void AdsController::CallEventRewardedVideoAdsReady() {
    IsHasAd = true;
    RewardedVideoAdsReady.Invoke();
}

void AdsController::CallEventRewardedVideoAdsClosed() { RewardedVideoAdsClosed.Invoke(); }

void AdsController::CallEventRewardedVideoAdsRewardedUser() {
    RewardedVideoAdsRewardedUser.Invoke();
}

void AdsController::CallRewardedVideoAdsRewardedUserByInterBackUp() {
    RewardedVideoAdsRewardedUserByInterBackUp.Invoke();
}

// The flag is asked for afresh instead of being cleared, since the mediation may still report a
// rewarded video as ready.
void AdsController::CallEventRewardedVideoAdsNotReady() {
    IsHasAd = IsVideoRewaredReady();
    RewardedVideoAdsNotReady.Invoke();
}

void AdsController::CallEventIntertitialsOpened() { InterstitialAdsOpened.Invoke(); }

void AdsController::CallEventInterstitialClosed() {
    // Count leaves out subscribers whose owner has died. With nobody live listening, the close is
    // dropped whole and the pacing stamp keeps its old time.
    if (InterstitialAdsClosed.Count() == 0) return;
    // Stamped before the event, so a handler that asks IsActionAvaiable already sees the gap
    // running from this close.
    CUtils::SetActionTime(Const::ACTION_ADS_INTER);
    InterstitialAdsClosed.Invoke();
}

void AdsController::onInterstitialOpened() { CallEventIntertitialsOpened(); }

void AdsController::onInterstitialClosed() { CallEventInterstitialClosed(); }

void AdsController::ResetCallBackReward() { OnResetCallBackReward.Invoke(); }

// The events are static and outlive any controller, so their subscribers stay until removed. A new
// event has to be added to this list too, or its subscribers survive the clearing.
void AdsController::ClearEvents() {
    for (AdsEvent* e : {&RewardedVideoAdsReady, &RewardedVideoAdsOpened,
                        &RewardedVideoAdsRewardedUser, &RewardedVideoAdsRewardedUserByInterBackUp,
                        &RewardedVideoAdsClosed, &RewardedVideoAdsNotReady, &InterstitialAdsClosed,
                        &InterstitialAdsOpened, &OnResetCallBackReward})
        e->Clear();
}

void AdsController::Register(engine::TypeRegistry& r) {
    r.Add<AdsController>("AdsController")
        .Field("maxAdsController", &AdsController::maxAdsController)
        .Field("IsBannerShowing", &AdsController::IsBannerShowing)
        .Method("InitAds", &AdsController::InitAds)
        .Method("HideBanner", &AdsController::HideBanner)
        .Method("ShowRewardBasedVideo", &AdsController::ShowRewardBasedVideo);
}
