#include "engine/data/TypeRegistry.h"
#include "levels/Level10/GamePlay.h"
#include "levels/LevelEnd.h"
#include "levels/LevelRegistrations.h"
#include "shell/LevelManager.h"

namespace Level10 {

void GamePlay::Start() {
    level_end::HandOverTexts(winText, tipText);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level10.GamePlay")
        .Field("winText", &GamePlay::winText)
        .Field("tipText", &GamePlay::tipText);
}

}  // namespace Level10

void RegisterLevel10Types(engine::TypeRegistry& r) { Level10::GamePlay::Register(r); }
