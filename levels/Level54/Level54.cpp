/*
 * Registers the level's two cat scripts and its global controller together.
 */
#include "engine/data/TypeRegistry.h"
#include "levels/Level54/Cats.h"
#include "levels/Level54/GamePlay.h"

void RegisterLevel54Types(engine::TypeRegistry& r) {
    Level54::Cats::Register(r);
    Level54::Cat::Register(r);
    GamePlay::Register(r);
}
