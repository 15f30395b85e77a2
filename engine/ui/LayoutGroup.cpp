/*
 * Holds what the layout groups share: the late update that asks LayoutRebuilder for a rebuild, the
 * base settings it compares, and the one routine that writes a child's position and size.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiObject.h"

namespace engine {

RectTransform* LayoutGroup::rect() const { return RectOf(gameObject()); }

void LayoutGroup::LateUpdate() { LayoutRebuilder::RebuildIfOutermost(*this); }

// Fills six of the sixteen slots; derived groups append theirs after these.
LayoutSettings LayoutGroup::Settings() const {
    LayoutSettings s;
    s << (enabled() ? 1.0f : 0.0f) << static_cast<float>(padding.left)
      << static_cast<float>(padding.right) << static_cast<float>(padding.top)
      << static_cast<float>(padding.bottom) << static_cast<float>(childAlignment);
    return s;
}

// Touches only the given axis and leaves the other as it was, so a group calls it once per axis.
void LayoutGroup::Place(RectTransform& child, int axis, float position, float size) {
    Vector2 min = child.anchorMin(), max = child.anchorMax();
    // Children hang from the top-left corner, so positions grow right and down.
    min[axis] = max[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchors(min, max);
    Vector2 sd = child.sizeDelta();
    sd[axis] = size;
    child.SetSizeDelta(sd);
    Vector2 p = child.anchoredPosition();
    float pivot = child.pivot()[axis];
    // The anchored position refers to the pivot, and y grows upward. With position 10, size 40 and
    // pivot 0.5, x becomes 30 and y becomes -30.
    p[axis] = axis == 0 ? position + size * pivot : -(position + size * (1 - pivot));
    child.SetAnchoredPosition(p);
}

void LayoutGroup::Register(TypeRegistry& r) {
    r.Record<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    r.Add<LayoutGroup>("LayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace engine
