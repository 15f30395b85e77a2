#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel5Types(engine::TypeRegistry& /*r*/) {}
