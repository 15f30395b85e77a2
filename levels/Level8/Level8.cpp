#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel8Types(engine::TypeRegistry& /*r*/) {}
