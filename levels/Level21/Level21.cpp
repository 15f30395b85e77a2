/*
 * Enters the two script classes of Level21 into the type registry.
 */
#include "engine/data/TypeRegistry.h"
#include "levels/Level21/GamePlay.h"

void RegisterLevel21Types(engine::TypeRegistry& r) {
    Level21::GamePlay::Register(r);
    Level21::ObjThings::Register(r);
}
