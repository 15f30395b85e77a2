#include "services/GameAnalyticsController.h"

#include "engine/data/TypeRegistry.h"
#include "shell/CUtils.h"
#include "shell/ShellHooks.h"

void GameAnalyticsController::Awake() {
    instance = this;
    engine::Ref<GameAnalyticsController> self = this;
    ShellHooks::analyticsGetAfUserId = [self] {
        return self ? self->GetAfUserId() : CUtils::GetAfUserId();
    };
}

void GameAnalyticsController::OnDestroy() {
    if (instance.Raw() == this) ShellHooks::analyticsGetAfUserId = nullptr;
}

// Without an attribution service there is no id to fetch; the stored one (if any) stands.
std::string GameAnalyticsController::GetAfUserId() { return CUtils::GetAfUserId(); }

void GameAnalyticsController::Register(engine::TypeRegistry& r) {
    r.Add<GameAnalyticsController>("GameAnalyticsController");
}
