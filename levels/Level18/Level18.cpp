#include "levels/Level18/Level18.h"

#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"
#include "shell/GameManager.h"
#include "shell/LevelCommon.h"

namespace Level18 {

namespace {
void WinNow() {
    if (GameManager::Instance) GameManager::Instance->Win();
}
}  // namespace

void GamePlay::Start() {
    if (LevelCommon::levelCommon) LevelCommon::levelCommon->isWin = false;
}

void GamePlay::Register(engine::TypeRegistry& r) { r.Add<GamePlay>("Level18.GamePlay"); }

void Math::OnDrag(engine::PointerEventData&) {
    LevelCommon* common = LevelCommon::levelCommon.get();
    if (!common || common->isWin) return;
    if (gameObject()->tag == "ObjWiner") {
        common->isWin = true;
        if (GameManager::Instance) GameManager::Instance->BlockUI();
        common->ShowState(engine::Vector3::zero, true, nullptr, 0, WinNow, 0);
    } else {
        // Every drag event of a wrong candidate answers with its own cross.
        common->ShowState(engine::Vector3::zero, false, nullptr, 0, nullptr, 0);
    }
}

void Math::Register(engine::TypeRegistry& r) { r.Add<Math>("Level18.Math"); }

}  // namespace Level18

void RegisterLevel18Types(engine::TypeRegistry& r) {
    Level18::GamePlay::Register(r);
    Level18::Math::Register(r);
}
