#pragma once
// App-open ads: a full-screen ad when the game opens (over the loading scene, which waits for it)
// and when it returns from the background. `AppOpenAdManager` is one plain object per process,
// made on first use; `AppOpenAdLauncher` on the persistent objects starts the network and
// watches for returns.

#include <memory>
#include <string>

#include "base/Listener.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "services/Singleton.h"

namespace engine {
class TypeRegistry;
}
namespace engine::sdk {
class AppOpenAd;
}

// The loading scene, which brings the play scene once the first app-open ad has gone.
struct AppOpenAdListener {
    virtual void LoadMain() = 0;
    virtual void CheckLoadMain() = 0;

protected:
    ~AppOpenAdListener() = default;
};

class AppOpenAdManager : public std::enable_shared_from_this<AppOpenAdManager> {
public:
    // The manager, made on first use.
    static AppOpenAdManager& Instance();
    // Drops the manager (a new run in the same process); its pending callbacks go quiet.
    static void ResetInstance();

    // The loading scene's controller sets itself here when it wakes and clears itself when it goes.
    static inline ListenerSlot<AppOpenAdListener> loadingScene;

    static inline bool ConfigOpenApp = true;
    static inline bool ConfigResumeApp = true;
    // A mediation interstitial or rewarded ad is on screen.
    static inline bool ResumeFromAds = false;

    // Seconds the loading scene waits at most for the first-open ad to go.
    static constexpr float kFirstOpenHoldLimit = 60;

    // Settings "app_open_unit_tier1" .. "app_open_unit_tier3"; empty uses the test unit.
    static std::string ID_TIER_1();
    static std::string ID_TIER_2();
    static std::string ID_TIER_3();

    engine::DateTime timeUnlockOpenApp{2022, 5, 13, 12, 0, 0, engine::DateTimeKind::Utc};
    std::shared_ptr<engine::sdk::AppOpenAd> ad;
    engine::DateTime loadTime;
    bool isShowingAd = false;
    bool showFirstOpen = false;
    int tierIndex = 1;

    bool WaitOpenAppClose() const { return _waitOpenAppClose; }
    void SetWaitOpenAppClose(bool v) { _waitOpenAppClose = v; }
    bool WaitShowOpenAppFromPause() const { return _waitShowOpenAppFromPause; }
    void SetWaitShowOpenAppFromPause(bool v) { _waitShowOpenAppFromPause = v; }
    bool IsTimeOutLoadAdsOpenFromPause() const { return _isTimeOutLoadAdsOpenFromPause; }
    void SetIsTimeOutLoadAdsOpenFromPause(bool v) { _isTimeOutLoadAdsOpenFromPause = v; }
    bool OnProgressOpenAds() const { return _onProgressOpenAds; }
    void SetOnProgressOpenAds(bool v) { _onProgressOpenAds = v; }
    bool onLoadFirstDone() const { return _onLoadFirstDone; }

    bool HasShowAdsOpen() const;
    bool IsAdAvailable() const;
    void LoadAd() { LoadAOA(); }
    void ReLoadAd() { LoadAOA(); }
    void LoadAOA();
    bool ShowAdIfAvailable(bool fromPause);
    void ShowAds();
    std::string GetLogIDTier() const;
    // The first-open ad went (dismissed, failed to show, or held too long): the play scene may
    // come now.
    void OnFirstAdClosed();

private:
    void OnLoaded(int tier, std::shared_ptr<engine::sdk::AppOpenAd> loaded,
                  const std::string* error);
    void AfterClose();

    bool _onLoadFirstDone = false;
    bool _waitOpenAppClose = false;
    bool _waitShowOpenAppFromPause = false;
    bool _isTimeOutLoadAdsOpenFromPause = false;
    bool _onProgressOpenAds = false;
    // From the show call until the ad is dismissed or fails: the resume wait leaves it alone.
    bool _adOnScreen = false;
    int _holdSerial = 0;
};

class AppOpenAdLauncher : public Singleton<AppOpenAdLauncher> {
public:
    bool isStart() const { return _isStart; }

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    bool _isStart = false;
};
