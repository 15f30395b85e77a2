/*
 * Registers the level's one script through its base class's helper.
 */
#include "levels/Level4/Level4.h"

#include "engine/data/TypeRegistry.h"

void RegisterLevel4Types(engine::TypeRegistry& r) {
    level_end::TaggedPickGamePlay::AddWithPick<Level4::GamePlay>(r, "Level4.GamePlay");
}
