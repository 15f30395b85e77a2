#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel21Types(engine::TypeRegistry& /*r*/) {}
