/*
 * Enters the three script types of level 38 in the type registry.
 */
#include "engine/data/TypeRegistry.h"
#include "levels/Level38/GamePlay.h"

void RegisterLevel38Types(engine::TypeRegistry& r) {
    Level38::GamePlay::Register(r);
    Level38::Battery::Register(r);
    Level38::Switch::Register(r);
}
