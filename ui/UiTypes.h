#pragma once

namespace engine {
class TypeRegistry;
}

// Lists every component type of the ui layer.
void RegisterUiTypes(engine::TypeRegistry& r);
