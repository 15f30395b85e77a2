#pragma once
// Registers the drawing components (and, through them, the animation components).

namespace engine {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& r);

}  // namespace engine
