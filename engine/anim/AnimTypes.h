#pragma once
// Registers the animation components.

namespace engine {

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& r);

}  // namespace engine
