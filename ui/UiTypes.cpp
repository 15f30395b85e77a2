#include "ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"

void RegisterUiTypes(engine::TypeRegistry& /*r*/) {}
