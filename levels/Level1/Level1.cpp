#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel1Types(engine::TypeRegistry& /*r*/) {}
