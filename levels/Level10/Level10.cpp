#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel10Types(engine::TypeRegistry& /*r*/) {}
