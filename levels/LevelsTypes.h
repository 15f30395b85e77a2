#pragma once

namespace engine {
class TypeRegistry;
}

// Lists every component type of the levels layer.
void RegisterLevelsTypes(engine::TypeRegistry& r);
