/*
 * Drives banner, interstitial and rewarded ads through the platform's mediation network and
 * reports to AdsController. Init registers a handler and starts the SDK; the handler sets the
 * callbacks and requests the first ads; after that a failed load schedules the next one through
 * Invoke. An interstitial also stands in for a missing rewarded ad, and `_rewardBackup` marks that
 * case until the ad closes or fails. `AppOpenAdManager::ResumeFromAds` is raised before a
 * full-screen ad and lowered in the hidden and display-failed callbacks.
 */
#include "services/MaxAdsController.h"

#include "base/CUtils.h"
#include "base/NumberText.h"
#include "base/Prefs.h"
#include "base/Timer.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/sdk/Platform.h"
#include "services/AdsController.h"
#include "services/AppOpenAdManager.h"
#include "services/ConstMax.h"
#include "services/DynamoDbController.h"
#include "services/FirebaseAnalyticsController.h"
#include "services/GameAnalyticsController.h"
#include "services/UserDetectController.h"

namespace {

// Can be null on a platform without mediation, so callers test the result. The pointer is fetched
// again for each use and not kept.
engine::sdk::MediationNetwork* Network() { return engine::sdk::Platform().mediation.get(); }

// The cover is optional: with no listener registered, an ad is shown without one.
void ShowCover(bool autoHide, bool text) {
    if (LoadingCoverListener* cover = CUtils::loadingCover.get())
        cover->ShowLoading(autoHide, text);
}

void HideCover() {
    if (LoadingCoverListener* cover = CUtils::loadingCover.get()) cover->HideLoading();
}

void SendAnalytics(const std::string& name) {
    if (FirebaseAnalyticsController::Instance)
        FirebaseAnalyticsController::Instance->SendEvent(name);
}

const char* Flag(bool b) { return b ? "True" : "False"; }

}  // namespace

// Changes the caller's delay in place and returns it. With step 5 and cap 30, successive failures
// wait 5, 10, 15, 20, 25 and 30, then stay at 30; with step 20 and cap 60 they wait 20, 40 and
// then 60. The cap is tested before the step is added, so keep it a multiple of the step if the
// delay must not pass it.
float MaxAdsController::BackOff(float& delay, float step, float cap) {
    if (delay < cap) delay += step;
    return delay;
}

void MaxAdsController::Init(AdsController* adsController) {
    // Clearing this lets OnSdkInitialized run its set-up again after a second Init.
    _initDone = false;
    _adsController = adsController;
    _bannerReloadTimeOut = _rewardReloadTimeout = _intertitialsReloadTimeOut = 0;
    _isBannerLoaded = false;
    engine::sdk::MediationNetwork* network = Network();
    if (!network) return;
    // The handler holds a Ref and tests it before the call, since the network may answer long
    // after Init has returned.
    engine::Ref<MaxAdsController> self = this;
    // The handler, the key and the user id are all in place before InitializeSdk, so a completion
    // reported at once still finds its handler.
    network->AddInitializedHandler(this, [self] {
        if (self) self->OnSdkInitialized();
    });
    network->SetSdkKey(ConstMax::SDK_KEY());
    AttributionListener* attribution = CUtils::attribution.get();
    network->SetUserId(attribution ? attribution->GetAfUserId() : CUtils::GetAfUserId());
    network->InitializeSdk();
}

void MaxAdsController::OnSdkInitialized() {
    // Only the first completion after an Init sets up the three ad kinds; a repeated one would set
    // callbacks and start loads again.
    if (_initDone) return;
    engine::Debug::Log("MAx Init done");
    InitBanner();
    InitIntertitials();
    InitRewarded();
    _initDone = true;
}

std::string MaxAdsController::GetLogSDK() const {
    return "AD_UNIT_ID_BANNER : " + ConstMax::AD_UNIT_ID_BANNER() +
           "\nAD_UNIT_ID_INTERSTITIAL : " + ConstMax::AD_UNIT_ID_INTERSTITIAL() +
           "\nAD_UNIT_ID_REWARD : " + ConstMax::AD_UNIT_ID_REWARD();
}

// --- banner ---------------------------------------------------------------------------------

void MaxAdsController::InitBanner() {
    engine::Debug::Log("[MAX] InitBanner");
    _isBannerLoaded = false;
    engine::sdk::MediationNetwork* network = Network();
    if (!network) return;
    network->SetBannerCallbacks(this, this);
    // A banner asked for before the network was ready already exists: it is only reloaded.
    if (_bannerCreated)
        network->LoadBanner(ConstMax::AD_UNIT_ID_BANNER());
    else
        network->CreateBanner(ConstMax::AD_UNIT_ID_BANNER(),
                              engine::sdk::BannerPosition::BottomCenter);
    _bannerCreated = true;
    // The background differs from RequestBaner in the last component only: 0 here, 1 there.
    // Whichever of the two ran last decides the banner's background.
    network->SetBannerBackgroundColor(ConstMax::AD_UNIT_ID_BANNER(), engine::Color(1, 1, 1, 0));
}

void MaxAdsController::RequestBaner() {
    engine::Debug::Log("[MAX] RequestBaner");
    // The banner counts as not loaded from here until OnBannerLoaded, so ShowBanner refuses in
    // between.
    _isBannerLoaded = false;
    engine::sdk::MediationNetwork* network = Network();
    if (!network) return;
    // One banner per unit: once made it is only reloaded, never made again.
    if (_bannerCreated) {
        network->LoadBanner(ConstMax::AD_UNIT_ID_BANNER());
    } else {
        network->CreateBanner(ConstMax::AD_UNIT_ID_BANNER(),
                              engine::sdk::BannerPosition::BottomCenter);
        _bannerCreated = true;
    }
    network->SetBannerBackgroundColor(ConstMax::AD_UNIT_ID_BANNER(), engine::Color(1, 1, 1, 1));
}

// Invoke reaches this method by its registered name after a failed banner load; ShowBanner also
// calls it directly.
void MaxAdsController::ReloadBanner() {
    _isBannerLoaded = false;
    RequestBaner();
}

bool MaxAdsController::ShowBanner(const std::string& /*placementName*/) {
    // With nothing loaded the call starts a load and returns false. The banner is not lost:
    // OnBannerLoaded asks the facade to show it once the load succeeds.
    if (!_isBannerLoaded) {
        ReloadBanner();
        return false;
    }
    if (engine::sdk::MediationNetwork* network = Network())
        network->ShowBanner(ConstMax::AD_UNIT_ID_BANNER());
    engine::Debug::Log("[MAX] Show Banner");
    return true;
}

void MaxAdsController::HideBanner() {
    if (engine::sdk::MediationNetwork* network = Network())
        network->HideBanner(ConstMax::AD_UNIT_ID_BANNER());
    engine::Debug::Log("[MAX] Hide Banner");
    // The facade keeps its own showing flag, which has to drop here even when there is no network
    // to hide the banner.
    if (_adsController) _adsController->IsBannerShowing = false;
}

void MaxAdsController::OnBannerLoaded() {
    engine::Debug::Log("[MAX] Banner Loaded");
    // A success restarts the back-off, so the next failure waits 5 again and not the delay reached
    // before.
    _bannerReloadTimeOut = 0;
    _isBannerLoaded = true;
    if (_adsController) _adsController->ShowBanner();
}

void MaxAdsController::OnBannerLoadFailed(const engine::sdk::AdError&) {
    float delay = BackOff(_bannerReloadTimeOut, 5, 30);
    // Invoke finds its target by string, so this name must match the one given in Register.
    Invoke("ReloadBanner", delay);
    engine::Debug::Log("[MAX] Banner AdLoad Failed : reload in : " + NumberText::Format(delay));
}

void MaxAdsController::OnBannerClicked() { engine::Debug::Log("[MAX] BannerAdClickedEvent"); }
void MaxAdsController::OnBannerExpanded() { engine::Debug::Log("[MAX] BannerAdExpandedEvent"); }
void MaxAdsController::OnBannerCollapsed() { engine::Debug::Log("[MAX] BannerAdAdCollapsedEvent"); }
void MaxAdsController::OnBannerRevenuePaid() {
    engine::Debug::Log("[MAX] BannerAdRevenuePaidEvent");
}

// --- interstitial ---------------------------------------------------------------------------

void MaxAdsController::InitIntertitials() {
    engine::sdk::MediationNetwork* network = Network();
    if (!network) return;
    // The callbacks are set before the first load, so its result cannot arrive unheard.
    network->SetInterstitialCallbacks(this, this);
    ReloadIntertitials();
}

void MaxAdsController::ReloadIntertitials() {
    if (engine::sdk::MediationNetwork* network = Network())
        network->LoadInterstitial(ConstMax::AD_UNIT_ID_INTERSTITIAL());
}

bool MaxAdsController::IsInterstitialAdReady() const {
    engine::sdk::MediationNetwork* network = Network();
    return network && network->IsInterstitialReady(ConstMax::AD_UNIT_ID_INTERSTITIAL());
}

void MaxAdsController::ShowIntertitial(const std::string& placementName) {
    // Kept only for the accessor and the log; the network is given the unit id, not the placement.
    _placementNameInster = placementName;
    engine::Debug::Log("[MAX] ShowIntertitial: placementName=" + placementName);
    ShowCover(true, false);
    // Raised before the network call, because the ad may take over the screen at once.
    // OnInterstitialHidden and OnInterstitialDisplayFailed lower it again.
    AppOpenAdManager::ResumeFromAds = true;
    if (engine::sdk::MediationNetwork* network = Network())
        network->ShowInterstitial(ConstMax::AD_UNIT_ID_INTERSTITIAL());
}

void MaxAdsController::OnInterstitialLoaded() {
    engine::Debug::Log("[MAX] OnInterstitialLoadedEvent");
    // Back to zero, so a later run of failures starts at 5 again.
    _intertitialsReloadTimeOut = 0;
}

void MaxAdsController::OnInterstitialLoadFailed(const engine::sdk::AdError& error) {
    float delay = BackOff(_intertitialsReloadTimeOut, 5, 30);
    // Each failed load sends this event, so a run of retries counts several times.
    SendAnalytics("Monetize_no_interstitial");
    Invoke("ReloadIntertitials", delay);
    engine::Debug::Log("[MAX] OnInterstitialLoadFailedEvent reload in : " +
                       NumberText::Format(delay) + "error " + error.message);
}

void MaxAdsController::OnInterstitialDisplayed() {
    HideCover();
    if (_adsController) _adsController->OnOffAllSound(false);
    engine::Debug::Log(std::string("[MAX] OnInterstitialDisplayedEvent: isRewardBackup = ") +
                       Flag(_rewardBackup));
    // Whatever counts down in the level stops while an interstitial covers it.
    if (_adsController) _adsController->onInterstitialOpened();
    // When the interstitial replaces a rewarded ad, the reward is reported as soon as it is
    // displayed, since an interstitial has no reward callback of its own.
    if (_rewardBackup && _adsController)
        _adsController->CallRewardedVideoAdsRewardedUserByInterBackUp();
}

void MaxAdsController::OnInterstitialHidden() {
    engine::Debug::Log(std::string("[MAX] OnInterstitialHiddenEvent: isRewardBackup = ") +
                       Flag(_rewardBackup));
    HideCover();
    if (_adsController) _adsController->OnOffAllSound(true);
    // The ad just seen is used up, so the next one is requested straight away.
    ReloadIntertitials();
    AppOpenAdManager::ResumeFromAds = false;
    SendAnalytics("Monetize_interstitial_success");
    if (GameAnalyticsController::instance)
        GameAnalyticsController::instance->SendInterstitialImpression();
    if (UserDetectController* user = UserDetectController::Instance.get()) {
        // Every closed interstitial counts as a view, including one that stood in for a rewarded
        // ad.
        int total = user->TotalInterView() + 1;
        user->SetTotalInterView(total);
        engine::Debug::LogError("Total Inter View " + std::to_string(total));
        // The third view gives total = 3 and passes, if the saved mark is still down. The mark is
        // set before the two sends, so the event goes out once and later views skip it.
        if (total > 2 && !Prefs::IsSendEventInter_3()) {
            Prefs::SetIsSendEventInter_3(true);
            if (FirebaseAnalyticsController::Instance)
                FirebaseAnalyticsController::Instance->SendEventInter_3();
            if (GameAnalyticsController::instance)
                GameAnalyticsController::instance->SendEventInter_3();
        }
        if (QX::DynamoDbController::Instance) QX::DynamoDbController::Instance->PushABTest();
    }
    const bool backup = _rewardBackup;
    _rewardBackup = false;
    if (!_adsController) return;
    if (backup)
        _adsController->CallEventRewardedVideoAdsClosed();
    else
        _adsController->onInterstitialClosed();
}

void MaxAdsController::OnInterstitialDisplayFailed(const engine::sdk::AdError& error) {
    engine::Debug::Log("[MAX] OnInterstitialAdFailedToDisplayEvent codeError=" + error.codeName +
                       " error: " + error.message);
    HideCover();
    if (_adsController) _adsController->OnOffAllSound(true);
    AppOpenAdManager::ResumeFromAds = false;
    SendAnalytics("Monetize_interstitial_failed");
    // The toast is for a player who asked for a rewarded ad; an ordinary interstitial fails
    // silently. This has to be read before the mark is cleared below.
    if (_rewardBackup) CUtils::ShowToast("Ad unavailable", 1.5f);
    _rewardBackup = false;
    // A scene that was waiting for this interstitial is told to go on, since OnInterstitialHidden
    // will not come for an ad that was never displayed.
    if (InterstitialFlowListener* scene = AdsController::playScene.get())
        if (scene->HasInterstital()) scene->Continue();
    ReloadIntertitials();
}

void MaxAdsController::OnInterstitialClicked() {
    engine::Debug::Log("[MAX] OnInterstitialClickedEvent");
    if (UserDetectController* user = UserDetectController::Instance.get()) {
        int total = user->TotalInterClick() + 1;
        user->SetTotalInterClick(total);
        engine::Debug::LogError("Total Inter Click " + std::to_string(total));
    }
}

// --- rewarded -------------------------------------------------------------------------------

void MaxAdsController::InitRewarded() {
    engine::Debug::Log("[MAX] InitRewarded");
    engine::sdk::MediationNetwork* network = Network();
    if (!network) return;
    network->SetRewardedCallbacks(this, this);
    RequestRewardedVideo();
}

void MaxAdsController::RequestRewardedVideo() {
    engine::Debug::Log("[MAX] RequestRewardedVideo");
    if (engine::sdk::MediationNetwork* network = Network())
        network->LoadRewardedAd(ConstMax::AD_UNIT_ID_REWARD());
}

bool MaxAdsController::IsVideoRewaredReady() const {
    engine::sdk::MediationNetwork* network = Network();
    if (!network) return false;
    // A ready interstitial is enough, because ShowRewardBaseVideo can use it in place of a
    // rewarded ad.
    return network->IsRewardedAdReady(ConstMax::AD_UNIT_ID_REWARD()) || IsInterstitialAdReady();
}

void MaxAdsController::ShowRewardBaseVideo(const std::string& placementName) {
    // Remembered so that OnRewardedLoaded can repeat the request if the player has to wait for a
    // load.
    _curPlacementNameReward = placementName;
    // Ends an earlier wait: its timeout task finds the flag down and does nothing.
    if (_adsController) _adsController->OnWaitVideoReward = false;
    engine::sdk::MediationNetwork* network = Network();
    // A true answer also proves that `network` is not null, which is why it is used below without
    // a test.
    if (IsVideoRewaredReady()) {
        ShowCover(true, false);
        // A rewarded ad has priority; the interstitial steps in only when no rewarded one is
        // ready. In that branch ShowIntertitial raises ResumeFromAds itself.
        if (!network->IsRewardedAdReady(ConstMax::AD_UNIT_ID_REWARD()) && IsInterstitialAdReady()) {
            _rewardBackup = true;
            ShowIntertitial(ConstMax::PLACEMENT_BACK_UP_INTERSTITIAL);
        } else {
            _rewardBackup = false;
            AppOpenAdManager::ResumeFromAds = true;
            network->ShowRewardedAd(ConstMax::AD_UNIT_ID_REWARD());
        }
        return;
    }
    if (_adsController) _adsController->OnWaitVideoReward = true;
    // If wait 1 is followed by wait 2, the task of wait 1 finds 1 != 2 and leaves, so it cannot
    // cut the second wait short.
    const int wait = ++_rewardWait;
    engine::Ref<MaxAdsController> self = this;
    Timer::Schedule(this, static_cast<float>(_timeOutRewardBackUp), [self, wait] {
        if (!self || wait != self->_rewardWait) return;
        AdsController* ads = self->_adsController.get();
        // The flag is already down if an ad arrived and was shown in the meantime; then there is
        // no toast, and the cover is left to the ad callbacks.
        if (!ads || !ads->OnWaitVideoReward) return;
        CUtils::ShowToast("Ad unavailable", 1.5f);
        ads->OnWaitVideoReward = false;
        HideCover();
    });
    // This cover does not hide itself, since the length of the wait is not known. The timeout task
    // takes it down, or a display callback does once an ad arrives.
    ShowCover(false, true);
}

void MaxAdsController::OnRewardedLoaded() {
    engine::Debug::Log("[MAX] OnRewardedAdLoadedEvent");
    if (!_adsController) return;
    _adsController->CallEventRewardedVideoAdsReady();
    // A player still waiting gets the ad now. The repeated call lowers the flag first, so this
    // load is shown once; after a timeout the flag is down and the ad is only kept ready.
    if (_adsController->OnWaitVideoReward) ShowRewardBaseVideo(_curPlacementNameReward);
}

void MaxAdsController::OnRewardedLoadFailed(const engine::sdk::AdError&) {
    engine::Debug::Log("[MAX] OnRewardedAdLoadFailedEvent");
    SendAnalytics("Monetize_no_reward");
    if (_adsController) _adsController->CallEventRewardedVideoAdsNotReady();
    // Steps of 20 up to 60, slower than the 5 to 30 of the other two ad kinds.
    float delay = BackOff(_rewardReloadTimeout, 20, 60);
    Invoke("RequestRewardedVideo", delay);
    engine::Debug::Log("[MAX] OnRewardedAdLoadFailedEvent : reload in : " +
                       NumberText::Format(delay));
}

void MaxAdsController::OnRewardedDisplayed() {
    HideCover();
    if (_adsController) {
        _adsController->OnOffAllSound(false);
        _adsController->CallEventRewardedVideoAdsOpened();
    }
    engine::Debug::Log("[MAX] OnRewardedAdDisplayedEvent");
}

void MaxAdsController::OnRewardedReceivedReward(const std::string&, int) {
    engine::Debug::Log("[MAX] OnRewardedAdReceivedRewardEvent");
    // The reward is granted from this callback and not from the close, so closing the ad early
    // brings no reward by itself. The label and amount sent by the network are ignored.
    if (_adsController) _adsController->CallEventRewardedVideoAdsRewardedUser();
    SendAnalytics("Monetize_reward_success");
    if (GameAnalyticsController::instance)
        GameAnalyticsController::instance->SendRewardedImpression();
}

void MaxAdsController::OnRewardedHidden() {
    engine::Debug::Log("[MAX] OnRewardedAdHiddenEvent");
    if (_adsController) _adsController->CallEventRewardedVideoAdsClosed();
    AppOpenAdManager::ResumeFromAds = false;
    // Requests the next ad at once, so that it can be ready before the player asks again.
    RequestRewardedVideo();
}

void MaxAdsController::OnRewardedDisplayFailed(const engine::sdk::AdError& error) {
    engine::Debug::Log("[MAX] OnRewardedAdFailedToDisplayEvent codeError= " + error.codeName +
                       " error: " + error.message);
    HideCover();
    if (_adsController) _adsController->OnOffAllSound(true);
    AppOpenAdManager::ResumeFromAds = false;
    SendAnalytics("Monetize_reward_failed");
    _rewardBackup = false;
    // A ready interstitial takes over after the failure. This has to follow the lines above,
    // because ShowIntertitial raises ResumeFromAds and the cover again, and they would undo both.
    if (IsInterstitialAdReady()) {
        _rewardBackup = true;
        ShowIntertitial(ConstMax::PLACEMENT_BACK_UP_INTERSTITIAL);
    }
    // The next rewarded ad is requested whether or not an interstitial took over.
    RequestRewardedVideo();
}

void MaxAdsController::OnRewardedClicked() {
    engine::Debug::Log("[MAX] OnRewardedAdClickedEvent !");
    if (UserDetectController* user = UserDetectController::Instance.get())
        user->SetTotalClickAdsReward(user->TotalClickAdsReward() + 1);
}

void MaxAdsController::OnRewardedRevenuePaid() {
    engine::Debug::Log("[MAX] OnRewardedAdRevenuePaidEvent");
}

// These three are the methods that Invoke calls by name after a failed load. Renaming one means
// changing its string both here and at the Invoke call.
void MaxAdsController::Register(engine::TypeRegistry& r) {
    r.Add<MaxAdsController>("MaxAdsController")
        .Method("ReloadBanner", &MaxAdsController::ReloadBanner)
        .Method("ReloadIntertitials", &MaxAdsController::ReloadIntertitials)
        .Method("RequestRewardedVideo", &MaxAdsController::RequestRewardedVideo);
}
