/*
 * Registers the level's two script types, GamePlay and Men, with the type registry.
 */
#include "engine/data/TypeRegistry.h"
#include "levels/Level120/GamePlay.h"

void RegisterLevel120Types(engine::TypeRegistry& r) {
    Level120::GamePlay::Register(r);
    Level120::Men::Register(r);
}
