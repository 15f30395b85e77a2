#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel48Types(engine::TypeRegistry& /*r*/) {}
