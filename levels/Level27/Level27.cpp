#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel27Types(engine::TypeRegistry& /*r*/) {}
