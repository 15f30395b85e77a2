/*
 * Registers Level44's GamePlay, Egg and Person scripts with the type registry.
 */
#include "engine/data/TypeRegistry.h"
#include "levels/Level44/GamePlay.h"

void RegisterLevel44Types(engine::TypeRegistry& r) {
    Level44::GamePlay::Register(r);
    Level44::Egg::Register(r);
    Level44::Person::Register(r);
}
