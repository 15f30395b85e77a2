#pragma once

namespace engine {
class TypeRegistry;
}

// Lists every component type of the toolkit layer.
void RegisterToolkitTypes(engine::TypeRegistry& r);
