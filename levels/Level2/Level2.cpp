#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel2Types(engine::TypeRegistry& /*r*/) {}
