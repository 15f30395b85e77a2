#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& r) { r.Add<Transform>("Transform"); }

}  // namespace engine
