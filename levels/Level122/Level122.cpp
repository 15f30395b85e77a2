/*
 * Registers the level's three script types: GamePlay, Box and Elephent.
 */
#include "engine/data/TypeRegistry.h"
#include "levels/Level122/GamePlay.h"

void RegisterLevel122Types(engine::TypeRegistry& r) {
    Level122::GamePlay::Register(r);
    Level122::Box::Register(r);
    Level122::Elephent::Register(r);
}
