/*
 * Registers the level's one script type, GamePlay, with the type registry.
 */
#include "engine/data/TypeRegistry.h"
#include "levels/Level124/GamePlay.h"

void RegisterLevel124Types(engine::TypeRegistry& r) { Level124::GamePlay::Register(r); }
