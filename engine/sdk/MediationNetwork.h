#pragma once
// The ad-mediation network as the game drives it: one SDK behind banner, interstitial and
// rewarded units. Every callback comes on the main thread at the start of a frame, never inside
// the call that caused it, and only while the object that registered it is alive.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::sdk {

// What a failed load or show reports: the SDK's code name ("NO_FILL") and its message.
struct AdError {
    std::string codeName;
    std::string message;
};

enum class BannerPosition { BottomCenter, TopCenter };

struct BannerCallbacks {
    virtual void OnBannerLoaded() = 0;
    virtual void OnBannerLoadFailed(const AdError& error) = 0;
    virtual void OnBannerClicked() = 0;
    virtual void OnBannerExpanded() = 0;
    virtual void OnBannerCollapsed() = 0;
    virtual void OnBannerRevenuePaid() = 0;

protected:
    ~BannerCallbacks() = default;
};

struct InterstitialCallbacks {
    virtual void OnInterstitialLoaded() = 0;
    virtual void OnInterstitialLoadFailed(const AdError& error) = 0;
    virtual void OnInterstitialDisplayed() = 0;
    virtual void OnInterstitialClicked() = 0;
    virtual void OnInterstitialHidden() = 0;
    virtual void OnInterstitialDisplayFailed(const AdError& error) = 0;

protected:
    ~InterstitialCallbacks() = default;
};

struct RewardedCallbacks {
    virtual void OnRewardedLoaded() = 0;
    virtual void OnRewardedLoadFailed(const AdError& error) = 0;
    virtual void OnRewardedDisplayed() = 0;
    virtual void OnRewardedClicked() = 0;
    virtual void OnRewardedRevenuePaid() = 0;
    virtual void OnRewardedHidden() = 0;
    virtual void OnRewardedDisplayFailed(const AdError& error) = 0;
    virtual void OnRewardedReceivedReward(const std::string& label, int amount) = 0;

protected:
    ~RewardedCallbacks() = default;
};

class MediationNetwork {
public:
    virtual ~MediationNetwork() = default;

    // Callbacks are filed under `owner`: once it is destroyed they are dropped unheard.
    // Each call adds one more initialised handler.
    virtual void AddInitializedHandler(const Object* owner, std::function<void()> handler) = 0;
    virtual void SetBannerCallbacks(const Object* owner, BannerCallbacks* callbacks) = 0;
    virtual void SetInterstitialCallbacks(const Object* owner,
                                          InterstitialCallbacks* callbacks) = 0;
    virtual void SetRewardedCallbacks(const Object* owner, RewardedCallbacks* callbacks) = 0;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void InitializeSdk() = 0;

    // Creating a banner loads it; creating it again for the same unit only moves it.
    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    // Asks the banner of a created unit for a fresh ad.
    virtual void LoadBanner(const std::string& unit) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, Color color) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;

    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;
};

}  // namespace engine::sdk
