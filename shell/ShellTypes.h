#pragma once

namespace engine {
class TypeRegistry;
}

// Lists every component type of the shell layer.
void RegisterShellTypes(engine::TypeRegistry& r);
