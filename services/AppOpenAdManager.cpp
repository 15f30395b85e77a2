/*
 * Loads app-open ads through three tiers and shows them at first open and on return from the
 * background. The launcher starts the network, whose callback begins the first load; OnLoaded then
 * shows the ad, keeps it, or tries the next tier. At first open the loading scene is held until
 * the ad closes, fails or runs into the time limit. On a return, the loading cover bridges the
 * wait for an ad. Closing or failing drops the ad and loads a replacement. Network callbacks and
 * timers hold the manager weakly, so they do nothing once it has been reset.
 */
#include "services/AppOpenAdManager.h"

#include "base/AppConfig.h"
#include "base/CUtils.h"
#include "base/Timer.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/sdk/AppOpenNetwork.h"
#include "engine/sdk/Platform.h"
#include "engine/time/Clock.h"
#include "services/ConfigController.h"
#include "services/UserDetectController.h"

namespace {

std::shared_ptr<AppOpenAdManager>& Held() {
    static std::shared_ptr<AppOpenAdManager> manager;
    return manager;
}

engine::sdk::AppOpenNetwork* Network() { return engine::sdk::Platform().appOpen.get(); }

void HideCover() {
    if (LoadingCoverListener* cover = CUtils::loadingCover.get()) cover->HideLoading();
}

// The app-open steps run as tasks of the config holder; none runs without it.
void Later(float delay, std::function<void()> task) {
    if (ConfigController* config = ConfigController::instance.get())
        Timer::Schedule(config, delay, std::move(task));
}

std::string Unit(const char* key) { return AppConfig::GetString(key); }

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    // The manager has to be owned by a shared_ptr: weak_from_this on any other instance yields an
    // empty pointer, and every callback would return at once.
    if (!Held()) Held() = std::make_shared<AppOpenAdManager>();
    return *Held();
}

void AppOpenAdManager::ResetInstance() { Held().reset(); }

std::string AppOpenAdManager::ID_TIER_1() { return Unit("app_open_unit_tier1"); }
std::string AppOpenAdManager::ID_TIER_2() { return Unit("app_open_unit_tier2"); }
std::string AppOpenAdManager::ID_TIER_3() { return Unit("app_open_unit_tier3"); }

bool AppOpenAdManager::HasShowAdsOpen() const {
    return !(engine::DateTime::UtcNow() < timeUnlockOpenApp);
}

// A loaded ad counts for less than four hours: one loaded at 08:00 is still available at 11:59 but
// not at 12:00. An expired ad stays in the field until a new load or a close replaces or drops it.
bool AppOpenAdManager::IsAdAvailable() const {
    return ad && (engine::DateTime::UtcNow() - loadTime).TotalHours() < 4;
}

std::string AppOpenAdManager::GetLogIDTier() const {
    return "ID_TIER_1 : " + ID_TIER_1() + "\nID_TIER_2 : " + ID_TIER_2() +
           "\nID_TIER_3 : " + ID_TIER_3();
}

// Requests one ad for the current tier; any tierIndex other than 2 or 3 uses the tier 1 unit. The
// tier is captured with the request, so the answer is logged under the tier it was asked for.
void AppOpenAdManager::LoadAOA() {
    engine::sdk::AppOpenNetwork* network = Network();
    if (!network) return;
    const int tier = tierIndex;
    std::string unit = tier == 2 ? ID_TIER_2() : tier == 3 ? ID_TIER_3() : ID_TIER_1();
    if (unit.empty() || (ConfigController::instance && ConfigController::instance->FinalTestMode()))
        unit = network->TestUnit();
    // The unit id is a setting of the build: the line names the tier only.
    engine::Debug::Log("Start request Open App Ads Tier " + std::to_string(tier));
    engine::sdk::AppOpenRequest request;
    request.extras["tier"] = std::to_string(tier);
    std::weak_ptr<AppOpenAdManager> weak = weak_from_this();
    network->Load(unit, request,
                  [weak, tier](std::shared_ptr<engine::sdk::AppOpenAd> loaded,
                               const engine::sdk::AdError* error) {
                      auto self = weak.lock();
                      if (!self) return;
                      const bool got = loaded != nullptr;
                      std::string message = error ? error->message : "no ad";
                      self->OnLoaded(tier, std::move(loaded), got ? nullptr : &message);
                  });
}

// A failure moves one tier on and loads again: 1, then 2, then 3. The third failure makes
// tierIndex 4, which ends the round, lets the loading scene go on if no first ad was settled yet,
// gives up a waiting resume and returns to tier 1. A success also returns to tier 1, so each new
// round starts there.
void AppOpenAdManager::OnLoaded(int tier, std::shared_ptr<engine::sdk::AppOpenAd> loaded,
                                const std::string* error) {
    if (!loaded) {
        engine::Debug::Log("Failed to load the ad. (reason: " + (error ? *error : "no ad") +
                           "), tier " + std::to_string(tier));
        ++tierIndex;
        if (tierIndex <= 3) return LoadAOA();
        if (!_onLoadFirstDone) {
            // Only the loading scene waits for the first ad; elsewhere there is nothing to release.
            if (AppOpenAdListener* loading = loadingScene.get()) loading->CheckLoadMain();
        }
        _waitShowOpenAppFromPause = false;
        _onLoadFirstDone = true;
        tierIndex = 1;
        return;
    }
    tierIndex = 1;
    ad = std::move(loaded);
    loadTime = engine::DateTime::UtcNow();
    // The first ad to arrive while ConfigOpenApp is on uses up the first-open chance, whether or
    // not it is shown. If the loading scene has already gone, the ad is simply kept for a later
    // return.
    if (!showFirstOpen && ConfigOpenApp) {
        if (HasShowAdsOpen() && loadingScene.get()) ShowAdIfAvailable(false);
        showFirstOpen = true;
    }
    // A return is waiting for this ad. Arriving 1.5 s after the wait began, it is shown at once;
    // after 3 s the 2.2 s limit has passed and it is only kept.
    if (_waitShowOpenAppFromPause && !_isTimeOutLoadAdsOpenFromPause) ShowAds();
}

// True means an ad was there and its show was called. Otherwise a return from the background
// starts a timed wait and a fresh load, while a first open just gets false.
bool AppOpenAdManager::ShowAdIfAvailable(bool fromPause) {
    _onProgressOpenAds = true;
    if (IsAdAvailable() && !isShowingAd && !_adOnScreen) {
        if (!fromPause) {
            if (!_onLoadFirstDone) {
                _waitOpenAppClose = true;
                // The loading scene waits for the ad, but not for ever.
                const int hold = ++_holdSerial;
                std::weak_ptr<AppOpenAdManager> weak = weak_from_this();
                Later(kFirstOpenHoldLimit, [weak, hold] {
                    auto self = weak.lock();
                    if (!self || hold != self->_holdSerial || !self->_waitOpenAppClose) return;
                    engine::Debug::LogWarning("[AOA] first-open ad held too long: loading goes on");
                    self->OnFirstAdClosed();
                });
            }
            _onLoadFirstDone = true;
        }
        ShowAds();
        return true;
    }
    if (fromPause && !_adOnScreen && ConfigController::instance) {
        _waitShowOpenAppFromPause = true;
        _isTimeOutLoadAdsOpenFromPause = false;
        std::weak_ptr<AppOpenAdManager> weak = weak_from_this();
        // When the wait runs out without an ad on screen, the cover comes down and the resume
        // guard is released, so the player gets the game back and a later return may try again.
        Later(2.2f, [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->_isTimeOutLoadAdsOpenFromPause = true;
            // An ad on screen keeps the resume guard until it goes.
            if (self->_adOnScreen) return;
            HideCover();
            self->_onProgressOpenAds = false;
        });
        // Loaded after the wait flags are set, because OnLoaded reads them to decide whether to
        // show the ad.
        ReLoadAd();
    }
    return false;
}

void AppOpenAdManager::ShowAds() {
    // The local pointer keeps the ad alive through Show, even if a callback runs AfterClose and
    // resets the field.
    std::shared_ptr<engine::sdk::AppOpenAd> shown = ad;
    if (!shown) return;
    // Set before the ad is presented, whereas isShowingAd waits for onPresented. This closes the
    // gap in which a second show could start or the resume timer could drop the guard.
    _adOnScreen = true;
    // The manager owns the ad and the ad owns these callbacks; a strong pointer in them would form
    // a cycle that keeps both alive.
    std::weak_ptr<AppOpenAdManager> weak = weak_from_this();
    shown->onPresented = [weak] {
        auto self = weak.lock();
        if (!self) return;
        HideCover();
        engine::Debug::Log("Displayed app open ad");
        self->isShowingAd = true;
    };
    shown->onDismissed = [weak] {
        auto self = weak.lock();
        if (!self) return;
        engine::Debug::Log("Closed app open ad");
        self->isShowingAd = false;
        self->AfterClose();
        HideCover();
    };
    shown->onFailedToPresent = [weak](const engine::sdk::AdError& error) {
        auto self = weak.lock();
        if (!self) return;
        engine::Debug::Log("Failed to present the ad (reason: " + error.message + ")");
        HideCover();
        self->AfterClose();
    };
    shown->onImpressionRecorded = [] {
        engine::Debug::Log("Recorded ad impression");
        if (UserDetectController* user = UserDetectController::Instance.get()) {
            int total = user->TotalAoaView() + 1;
            user->SetTotalAoaView(total);
            engine::Debug::LogError("Total AOA View in HandleAdDidRecordImpression " +
                                    std::to_string(total));
        }
    };
    shown->onPaid = [](const std::string& currency, int64_t value) {
        engine::Debug::Log("Received paid event. (currency: " + currency +
                           ", value: " + std::to_string(value));
    };
    shown->Show();
}

// What a dismissal and a presentation failure share.
void AppOpenAdManager::AfterClose() {
    ad.reset();
    _adOnScreen = false;
    std::weak_ptr<AppOpenAdManager> weak = weak_from_this();
    // The guard stays up for another half second, so a return to the foreground reported just
    // after the ad closes does not start the next ad.
    Later(0.5f, [weak] {
        if (auto self = weak.lock()) self->_onProgressOpenAds = false;
    });
    // Cleared before the reload; otherwise OnLoaded could take the replacement for the ad a return
    // is waiting for and show it straight away.
    _waitShowOpenAppFromPause = false;
    ReLoadAd();
    OnFirstAdClosed();
}

// Runs after each ad and from the hold timer, but acts only while the loading scene is being held.
// The first caller clears the flag, so LoadMain is called once per hold.
void AppOpenAdManager::OnFirstAdClosed() {
    if (!_waitOpenAppClose) return;
    _waitOpenAppClose = false;
    ++_holdSerial;
    if (AppOpenAdListener* loading = loadingScene.get()) loading->LoadMain();
}

// --- launcher -------------------------------------------------------------------------------

void AppOpenAdLauncher::Start() {
    // The first load waits for the network's initialisation callback.
    if (engine::sdk::AppOpenNetwork* network = Network())
        network->Initialize([] { AppOpenAdManager::Instance().LoadAd(); });
    _isStart = true;
}

// Acts on the return, not on the pause. The progress guard keeps a second return from starting
// another attempt while one is running. The cover goes up first and the ad is tried 0.2 s later;
// presentation, failure or the 2.2 s limit takes the cover down.
void AppOpenAdLauncher::OnApplicationPause(bool paused) {
    if (paused) return;
    AppOpenAdManager& m = AppOpenAdManager::Instance();
    if (!AppOpenAdManager::ConfigResumeApp || AppOpenAdManager::ResumeFromAds || !_isStart ||
        !ConfigController::instance || !m.HasShowAdsOpen() || m.OnProgressOpenAds())
        return;
    if (LoadingCoverListener* cover = CUtils::loadingCover.get()) cover->ShowLoading(false, false);
    // The task looks the manager up again instead of capturing m, since ResetInstance may have
    // dropped that object in the meantime.
    Timer::Schedule(ConfigController::instance.get(), 0.2f,
                    [] { AppOpenAdManager::Instance().ShowAdIfAvailable(true); });
}

void AppOpenAdLauncher::Register(engine::TypeRegistry& r) {
    r.Add<AppOpenAdLauncher>("AppOpenAdLauncher");
}
