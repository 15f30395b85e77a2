// The engine's own type list: the one file that sees every folder, and so the one that wires the
// lower folders to the higher ones.
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetCatalogue.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& r) {
    r.Add<Transform>("Transform");
    RegisterRenderTypes(r);
    RegisterAudioTypes(r);
    RegisterUiTypes(r);
    RegisterPhysicsTypes(r);
    // A touch picks the collider drawn in front: its object's renderer sorts it, as the frame
    // draws it (colliders with no renderer sort as the default layer's order 0).
    Physics2D::SetDrawOrder([](const Collider2D& c) {
        const Renderer* r = c.GetComponent<Renderer>();
        return r ? DrawOrder{r->sortingLayerOrder(), r->sortingOrder} : DrawOrder{};
    });
    // Files name their sprites, clips, fonts and texts; the asset database finds them.
    AssetCatalogue::SetCurrent(&AssetDatabase::Catalogue());
}

void RegisterEngineTypes() { RegisterEngineTypes(TypeRegistry::Instance()); }

}  // namespace engine
