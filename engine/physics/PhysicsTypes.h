#pragma once
// Registers the 2D physics components with the type registry.

namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& r);

}  // namespace engine
