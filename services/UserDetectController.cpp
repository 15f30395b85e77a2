#include "services/UserDetectController.h"

#include "engine/data/TypeRegistry.h"
#include "shell/CPlayerPrefs.h"
#include "shell/ShellHooks.h"

void UserDetectController::Awake() {
    Instance = this;
    ShellHooks::userTotalInterView = [] { return CPlayerPrefs::GetInt("total_inter_view", 0); };
    ShellHooks::userTotalViewReward = [] { return CPlayerPrefs::GetInt("total_view_reward", 0); };
}

void UserDetectController::OnDestroy() {
    if (Instance.Raw() != this) return;
    ShellHooks::userTotalInterView = nullptr;
    ShellHooks::userTotalViewReward = nullptr;
}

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
