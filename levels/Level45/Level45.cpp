#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel45Types(engine::TypeRegistry& /*r*/) {}
