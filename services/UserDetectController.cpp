#include "services/UserDetectController.h"

#include "base/CPlayerPrefs.h"
#include "base/CUtils.h"
#include "engine/data/TypeRegistry.h"

void UserDetectController::Awake() {
    Instance = this;
    CUtils::userCounters.Set(this, this);
}

void UserDetectController::OnDestroy() { CUtils::userCounters.Clear(this); }

int UserDetectController::TotalInterView() const {
    return CPlayerPrefs::GetInt("total_inter_view", 0);
}
void UserDetectController::SetTotalInterView(int value) {
    CPlayerPrefs::SetInt("total_inter_view", value);
}
int UserDetectController::TotalViewReward() const {
    return CPlayerPrefs::GetInt("total_view_reward", 0);
}
void UserDetectController::SetTotalViewReward(int value) {
    CPlayerPrefs::SetInt("total_view_reward", value);
}

void UserDetectController::Register(engine::TypeRegistry& r) {
    r.Add<UserDetectController>("UserDetectController");
}
