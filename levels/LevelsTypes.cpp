#include "levels/LevelsTypes.h"

#include "engine/data/TypeRegistry.h"

void RegisterLevelsTypes(engine::TypeRegistry& /*r*/) {}
