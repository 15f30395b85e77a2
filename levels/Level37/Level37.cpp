/*
 * Registers the microphone level's one script type with the registry.
 */
#include "engine/data/TypeRegistry.h"
#include "levels/Level37/GamePlay.h"

void RegisterLevel37Types(engine::TypeRegistry& r) { Level37::GamePlay::Register(r); }
