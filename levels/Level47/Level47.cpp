#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel47Types(engine::TypeRegistry& /*r*/) {}
