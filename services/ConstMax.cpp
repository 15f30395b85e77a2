/*
 * Looks up the SDK key and the ad unit ids in the app configuration on each call. A unit id that
 * comes back empty is replaced by a fixed test name, while the SDK key is returned as it is, even
 * when empty.
 */
#include "services/ConstMax.h"

#include "base/AppConfig.h"

namespace {
// The network's own test unit answers an empty id.
std::string Unit(const char* key, const char* testUnit) {
    std::string id = AppConfig::GetString(key);
    return id.empty() ? testUnit : id;
}
}  // namespace

std::string ConstMax::SDK_KEY() { return AppConfig::GetString("ads_sdk_key"); }
std::string ConstMax::AD_UNIT_ID_BANNER() { return Unit("ads_unit_banner", "test-banner"); }
std::string ConstMax::AD_UNIT_ID_INTERSTITIAL() {
    return Unit("ads_unit_interstitial", "test-interstitial");
}
std::string ConstMax::AD_UNIT_ID_REWARD() { return Unit("ads_unit_rewarded", "test-rewarded"); }
