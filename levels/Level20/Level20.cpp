#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel20Types(engine::TypeRegistry& /*r*/) {}
