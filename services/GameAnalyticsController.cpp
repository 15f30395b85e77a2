/*
 * Registers itself as the attribution listener and writes one log line for each ad impression
 * reported to it. MaxAdsController::Init asks that listener for the user id; if none is registered
 * it reads the stored id directly.
 */
#include "services/GameAnalyticsController.h"

#include "base/CUtils.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

void GameAnalyticsController::Awake() {
    instance = this;
    CUtils::attribution.Set(this, this);
}

// Passes the same owner that Awake gave to Set, which pairs the two calls.
void GameAnalyticsController::OnDestroy() { CUtils::attribution.Clear(this); }

// Without an attribution service there is no id to fetch; the stored one (if any) stands.
std::string GameAnalyticsController::GetAfUserId() { return CUtils::GetAfUserId(); }

void GameAnalyticsController::SendInterstitialImpression() {
    std::string line = "SendInterstitialImpression ";
    for (int i = 0; i < 14; ++i) line += "INTERSTITIALS ";
    engine::Debug::Log(line);
}

void GameAnalyticsController::SendRewardedImpression() {
    std::string line = "SendRewardedImpression ";
    for (int i = 0; i < 21; ++i) line += "REWARDED ";
    engine::Debug::Log(line + "VREWARDED ");
}

void GameAnalyticsController::Register(engine::TypeRegistry& r) {
    r.Add<GameAnalyticsController>("GameAnalyticsController");
}
