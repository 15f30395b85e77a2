/*
 * Passes the type registry on to the level's one script.
 */
#include "engine/data/TypeRegistry.h"
#include "levels/Level27/GamePlay.h"

void RegisterLevel27Types(engine::TypeRegistry& r) { Level27::GamePlay::Register(r); }
