/*
 * Registers the level's script together with its text fields through the shared helper, under the
 * name "Level10.GamePlay".
 */
#include "engine/data/TypeRegistry.h"
#include "levels/Level10/GamePlay.h"
#include "levels/LevelEnd.h"

namespace Level10 {

void GamePlay::Register(engine::TypeRegistry& r) {
    level_end::TextsGamePlay::AddWithTexts<GamePlay>(r, "Level10.GamePlay");
}

}  // namespace Level10

void RegisterLevel10Types(engine::TypeRegistry& r) { Level10::GamePlay::Register(r); }
