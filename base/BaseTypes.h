#pragma once

namespace engine {
class TypeRegistry;
}

// Lists every component type of the base layer.
void RegisterBaseTypes(engine::TypeRegistry& r);
