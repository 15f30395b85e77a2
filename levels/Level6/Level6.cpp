#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel6Types(engine::TypeRegistry& /*r*/) {}
