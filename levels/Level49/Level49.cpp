#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel49Types(engine::TypeRegistry& /*r*/) {}
