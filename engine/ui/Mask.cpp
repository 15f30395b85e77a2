/*
 * Finds the masks that clip an object and tests screen points against them. ClipRects walks up the
 * parents, and PassesClip needs a hit in each rectangle found, so an object under no enabled mask
 * passes.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiObject.h"

namespace engine {

std::vector<RectTransform*> Mask::ClipRects(const GameObject* go) {
    std::vector<RectTransform*> out;
    if (!go) return out;
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) {
        // A disabled mask, or one whose object yields no rectangle, is skipped and the walk goes
        // on.
        Mask* m = t->gameObject()->GetComponent<Mask>();
        if (m && m->enabled())
            if (RectTransform* r = RectOf(t->gameObject())) out.push_back(r);
    }
    return out;
}

bool Mask::PassesClip(const GameObject* go, Vector2 screenPoint, const Camera* eventCamera) {
    for (RectTransform* r : ClipRects(go))
        if (!RectangleContainsScreenPoint(*r, screenPoint, eventCamera)) return false;
    return true;
}

void Mask::Register(TypeRegistry& r) {
    r.Add<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace engine
