#pragma once
// Registers the interface, input and camera component types.

namespace engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& r);

}  // namespace engine
