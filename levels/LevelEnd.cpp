
#include "engine/core/Math.h"
#include "levels/LevelEnd.h"
#include "shell/GameManager.h"
#include "shell/LevelCommon.h"
#include "shell/LevelManager.h"

namespace level_end {

void WinNow() {
    if (GameManager::Instance) GameManager::Instance->Win();
}

void ReloadNow() {
    if (LevelManager::Instance) LevelManager::Instance->LoadCurrentLevel(true);
}

void Win(engine::Transform* parent, float delay, float delayCallBack) {
    if (GameManager::Instance) GameManager::Instance->BlockUI();
    if (LevelCommon::levelCommon)
        LevelCommon::levelCommon->ShowState(engine::Vector3::zero, true, parent, delay, WinNow,
                                            delayCallBack);
}

void Cross(engine::Transform* parent) {
    if (LevelCommon::levelCommon)
        LevelCommon::levelCommon->ShowState(engine::Vector3::zero, false, parent, 0, nullptr, 0);
}

void LoseAndReload(engine::Transform* parent, float delay) {
    if (GameManager::Instance) GameManager::Instance->BlockUI();
    if (LevelCommon::levelCommon)
        LevelCommon::levelCommon->ShowState(engine::Vector3::zero, false, parent, delay, ReloadNow,
                                            0);
}

void HandOverTexts(const std::string& winText, const std::string& tipText) {
    if (!LevelManager::Instance) return;
    LevelManager::Instance->winText = winText;
    LevelManager::Instance->tipText = tipText;
}

}  // namespace level_end
