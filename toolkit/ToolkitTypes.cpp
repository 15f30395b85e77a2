#include "toolkit/ToolkitTypes.h"

#include "engine/data/TypeRegistry.h"

void RegisterToolkitTypes(engine::TypeRegistry& /*r*/) {}
