#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel54Types(engine::TypeRegistry& /*r*/) {}
