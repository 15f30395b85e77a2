#pragma once
// Base of the layout groups: they size and place their children inside their own rectangle.
// Groups lay out in LateUpdate, in a frame where something they read has changed (see
// LayoutRebuilder); LayoutRebuilder does it at once when code needs it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;
class TypeRegistry;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Sizes and places the children.
    virtual void Arrange() = 0;
    // What the group needs to hold its children as they are.
    virtual Vector2 PreferredSize() const = 0;
    // The fields and the enabled switch, as the layout reads them; kinds of group add theirs.
    virtual LayoutSettings Settings() const;

    static void Register(TypeRegistry& r);

protected:
    void LateUpdate() override;
    // A group that comes, goes or switches changes its own layout and the one above.
    void OnEnable() override { MarkLayoutDirtyAt(*this); }
    void OnDisable() override { MarkLayoutDirtyAt(*this); }
    void OnDestroy() override { MarkLayoutDirtyAt(*this); }
    RectTransform* rect() const;
    // Places a child along one axis: `position` from the left (x) or the top (y) edge.
    static void Place(RectTransform& child, int axis, float position, float size);
    float PaddingStart(int axis) const {
        return static_cast<float>(axis == 0 ? padding.left : padding.top);
    }
    float PaddingTotal(int axis) const {
        return static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    }
    float AlignmentFraction(int axis) const { return AnchorFraction(childAlignment)[axis]; }
};

}  // namespace engine
