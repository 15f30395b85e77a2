/*
 * Fills the empty places in the shared platform services, then attaches the set to the world and
 * clears the state of app-open ads. The two ad services are decided together by one setting; the
 * HTTP client, review flow and share sheet are each decided alone. Attaching comes after the
 * filling, so the world gets the finished set.
 */
#include "game/GamePlatform.h"

#include <memory>
#include <optional>
#include <string>

#include "base/AppConfig.h"
#include "engine/app/AppOptions.h"
#include "engine/app/GameEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/sdk/HttpClient.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/ReviewFlow.h"
#include "engine/sdk/ShareSheet.h"
#include "engine/sdk/SimulatedAds.h"
#include "services/AppOpenAdManager.h"

namespace {

using engine::sdk::AdFormatKnobs;

// Takes the defaults in k and returns them with the settings laid over; the incoming value is the
// fallback for each number. For the format "banner" the fill rate is read from "ads_banner_fill".
AdFormatKnobs Knobs(const std::string& format, AdFormatKnobs k) {
    const std::string p = "ads_" + format + "_";
    k.fillRate = AppConfig::GetNumber(p + "fill", k.fillRate);
    k.loadLatency = AppConfig::GetNumber(p + "latency", k.loadLatency);
    k.displayFailureRate = AppConfig::GetNumber(p + "display_failure", k.displayFailureRate);
    k.expirySeconds = AppConfig::GetNumber(p + "expiry", k.expirySeconds);
    k.showSeconds = AppConfig::GetNumber(p + "seconds", k.showSeconds);
    // With no setting the action is "watch", whatever k held; a word that does not parse is logged
    // and k's own action stays.
    const std::string action = AppConfig::GetString(p + "action", "watch");
    if (auto a = engine::sdk::ParseAdUserAction(action))
        k.action = *a;
    else
        engine::Debug::LogError("Config", "unknown ad action '" + action + "' for " + p + "action");
    return k;
}

void Emit(std::string_view name, nlohmann::json fields) {
    engine::GameEvents::Emit(name, std::move(fields));
}

}  // namespace

void SetUpPlatform(engine::World& world, bool window) {
    engine::sdk::PlatformServices& p = engine::sdk::Platform();
    const std::string network = AppConfig::GetString("ads_network", "simulated");
    // Both must be empty: if just one was installed, neither is made here, and mixed pairs are
    // left as they are.
    if (!p.mediation && !p.appOpen && network == "simulated") {
        engine::sdk::SimulatedAdsConfig c;
        // A stream of its own, seeded from the run's: the game's stream is only read, not drawn.
        engine::Random::State copy = engine::Random::GetState();
        c.seed = static_cast<uint32_t>(copy());
        c.banner = Knobs("banner", c.banner);
        c.interstitial = Knobs("interstitial", c.interstitial);
        c.rewarded = Knobs("rewarded", c.rewarded);
        c.appOpen = Knobs("app_open", c.appOpen);
        // Comes after the settings are read, so the startup value has the last word on rewarded
        // ads. A missing startup value does not compare equal.
        if (engine::StartupValue("videos") == std::optional<std::string>("grant"))
            engine::sdk::GrantAtOnce(c.rewarded);
        // Ads pause the app unless the setting is 0.
        c.pauseAppWhileShowing = AppConfig::GetInt("ads_pause_app", 1) != 0;
        c.window = window;
        c.events = Emit;
        // Both services are built from the one configuration, so they start from the same seed and
        // report through the same function.
        p.mediation = std::make_shared<engine::sdk::SimulatedMediation>(c);
        p.appOpen = std::make_shared<engine::sdk::SimulatedAppOpen>(c);
    } else if (network != "simulated" && network != "none") {
        // Only an unknown name is an error; "none" is the quiet way to run without ads.
        engine::Debug::LogError("Config", "unknown ads_network '" + network + "': no ads");
    }
    if (!p.http) p.http = std::make_shared<engine::sdk::CurlHttpClient>();
    // No store on the desktop: every review request fails, so the store page opens.
    if (!p.review) p.review = std::make_shared<engine::sdk::SimulatedReviewFlow>("NoStoreOnDevice");
    if (!p.share) p.share = std::make_shared<engine::sdk::SimulatedShareSheet>(Emit);
    engine::sdk::AttachPlatform(world);
    // A new run: no app-open state carries over.
    AppOpenAdManager::ResetInstance();
    // A static flag belongs to no instance, so it is cleared on its own.
    AppOpenAdManager::ResumeFromAds = false;
}
