#include "shell/ShellTypes.h"

#include "engine/data/TypeRegistry.h"

void RegisterShellTypes(engine::TypeRegistry& /*r*/) {}
