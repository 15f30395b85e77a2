#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel53Types(engine::TypeRegistry& /*r*/) {}
