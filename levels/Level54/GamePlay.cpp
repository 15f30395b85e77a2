#include "levels/Level54/GamePlay.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "shell/GameManager.h"
#include "shell/LevelCommon.h"

namespace {
void WinNow() {
    if (GameManager::Instance) GameManager::Instance->Win();
}
}  // namespace

void GamePlay::Start() { SetCatsTakeHits(false); }

void GamePlay::ActivateCats() { SetCatsTakeHits(true); }

void GamePlay::SetCatsTakeHits(bool on) {
    for (auto& image : cats)
        if (image) image->raycastTarget = on;
}

void GamePlay::Win(engine::Transform* trans) {
    if (GameManager::Instance) GameManager::Instance->BlockUI();
    if (LevelCommon::levelCommon)
        LevelCommon::levelCommon->ShowState(engine::Vector3::zero, true, trans, 0, WinNow, 0);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("GamePlay")
        .Field("cats", &GamePlay::cats)
        .Method("ActivateCats", &GamePlay::ActivateCats)
        .Method("Win", &GamePlay::Win);
}
