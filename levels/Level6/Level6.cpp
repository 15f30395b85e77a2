/*
 * Registers the controller, which adds nothing to its shared base.
 */
#include "levels/Level6/Level6.h"

#include "engine/data/TypeRegistry.h"

void RegisterLevel6Types(engine::TypeRegistry& r) {
    level_end::TaggedPickGamePlay::AddWithPick<Level6::GamePlay>(r, "Level6.GamePlay");
}
