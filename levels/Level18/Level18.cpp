#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel18Types(engine::TypeRegistry& /*r*/) {}
