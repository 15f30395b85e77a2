/*
 * Adds the engine's built-in types to the registry it is given, Transform directly and the rest
 * through one call per folder.
 */
#include "engine/audio/AudioTypes.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& r) {
    r.Add<Transform>("Transform");
    RegisterRenderTypes(r);
    RegisterAudioTypes(r);
    RegisterUiTypes(r);
    RegisterPhysicsTypes(r);
}

}  // namespace engine
