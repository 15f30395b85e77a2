#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel37Types(engine::TypeRegistry& /*r*/) {}
