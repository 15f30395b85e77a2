// CUtils helpers that walk the scene: overlap queries and recursive colour and sorting changes.
#include "base/CUtils.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

// The z coordinate is dropped: (1, 2, 50) queries the same circle as (1, 2, 0).
std::vector<engine::Collider2D*> CUtils::OverlapCircle(engine::Vector3 position, float radius,
                                                       int layerMask) {
    return engine::Physics2D::OverlapCircleAll({position.x, position.y}, radius, layerMask);
}

// The layer is replaced but the offset is added, so renderers keep their order relative to each
// other: 1 and 3 with offset 10 become 11 and 13. A second call shifts them again; passing the
// negative offset undoes a shift.
void CUtils::ChangeSortingLayerRecursively(engine::Transform* root,
                                           const std::string& sortingLayerName, int offsetOrder) {
    if (!engine::IsAlive(root)) return;
    for (auto* r : root->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        r->SetSortingLayerName(sortingLayerName);
        r->sortingOrder += offsetOrder;
    }
}

// Reaches sprite renderers only; interface images need ChangeImageColorRecursively. Each previous
// colour is overwritten, so save it first if it must return.
void CUtils::ChangeRendererColorRecursively(engine::Transform* root, engine::Color color) {
    if (!engine::IsAlive(root)) return;
    for (auto* r : root->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->SetColor(color);
}

void CUtils::ChangeImageColorRecursively(engine::Transform* root, engine::Color color) {
    if (!engine::IsAlive(root)) return;
    for (auto* i : root->gameObject()->GetComponentsInChildren<engine::Image>(true))
        i->SetColor(color);
}
