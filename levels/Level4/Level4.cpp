#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel4Types(engine::TypeRegistry& /*r*/) {}
