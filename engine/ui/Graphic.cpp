/*
 * Works out how a graphic is drawn and whether the pointer hits it. Both answers combine the
 * graphic's own state with the canvas groups above it, and the hit test also asks the masks.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiObject.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectOf(gameObject()); }

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

Color Graphic::drawColor() const {
    Color c = _color * _tint;
    // Clamps only after the groups are applied, so an overshooting alpha of 1.5 under a group at
    // 0.5 draws as 0.75, not 0.5.
    c.a = Mathf::Clamp01(c.a * CanvasGroup::Alpha(gameObject()));
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera, Vector3& worldPoint) const {
    if (!isActiveAndEnabled() || !raycastTarget) return false;
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(*rt, screenPoint, eventCamera, world)) return false;
    // Tested in local space, so a rotated or scaled rectangle needs no special care. Points
    // exactly on an edge count as hits.
    Vector2 local = rt->InverseTransformPoint(world);
    Rect r = rt->rect();
    if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax())
        return false;
    if (!Mask::PassesClip(gameObject(), screenPoint, eventCamera)) return false;
    if (!CanvasGroup::BlocksRaycasts(gameObject())) return false;
    if (!IsRaycastLocationValid(local)) return false;
    // Written only on a hit; after a miss the caller's value is unchanged.
    worldPoint = world;
    return true;
}

Vector2 Graphic::preferredSize() const {
    RectTransform* rt = rectTransform();
    // By default a graphic asks for the size it already has; subclasses with content of their own
    // override this.
    return rt ? rt->rect().size() : Vector2::zero;
}

void Graphic::Register(TypeRegistry& r) {
    r.Add<Graphic>("Graphic")
        .Field("color", &Graphic::_color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Method("SetRaycastTarget", &Graphic::SetRaycastTarget);
}

}  // namespace engine
