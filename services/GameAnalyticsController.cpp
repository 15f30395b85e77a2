#include "services/GameAnalyticsController.h"

#include "base/CUtils.h"
#include "engine/data/TypeRegistry.h"

void GameAnalyticsController::Awake() {
    instance = this;
    CUtils::attribution.Set(this, this);
}

void GameAnalyticsController::OnDestroy() { CUtils::attribution.Clear(this); }

// Without an attribution service there is no id to fetch; the stored one (if any) stands.
std::string GameAnalyticsController::GetAfUserId() { return CUtils::GetAfUserId(); }

void GameAnalyticsController::Register(engine::TypeRegistry& r) {
    r.Add<GameAnalyticsController>("GameAnalyticsController");
}
