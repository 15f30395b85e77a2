#pragma once
// The app-open ads network: a second ads SDK that serves only full-screen ads shown when the game
// opens or returns from the background. Callbacks come on the main thread at the start of a
// frame, never inside the call that caused them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/sdk/MediationNetwork.h"

namespace engine::sdk {

// A loaded app-open ad. Its five handlers are set before Show and called at most once each.
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;

    std::function<void()> onDismissed;
    std::function<void(const AdError&)> onFailedToPresent;
    std::function<void()> onPresented;
    std::function<void()> onImpressionRecorded;
    // The currency code and the value in millionths of it.
    std::function<void(const std::string&, int64_t)> onPaid;

    virtual void Show() = 0;
};

struct AppOpenRequest {
    // Free-form key-values the network passes through (the game names the tier here).
    std::map<std::string, std::string> extras;
};

class AppOpenNetwork {
public:
    virtual ~AppOpenNetwork() = default;

    virtual void Initialize(std::function<void()> done) = 0;
    // Answers once: with an ad, or with no ad and the error.
    using LoadDone = std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)>;
    virtual void Load(const std::string& unit, const AppOpenRequest& request, LoadDone done) = 0;
    // The network's published test unit, for test builds and empty unit settings.
    virtual std::string TestUnit() const = 0;
};

}  // namespace engine::sdk
