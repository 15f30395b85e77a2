#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel38Types(engine::TypeRegistry& /*r*/) {}
