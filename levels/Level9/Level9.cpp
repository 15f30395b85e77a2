#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel9Types(engine::TypeRegistry& /*r*/) {}
