#include "services/ServicesTypes.h"

#include "engine/data/TypeRegistry.h"

void RegisterServicesTypes(engine::TypeRegistry& /*r*/) {}
