#pragma once
// Base of the layout groups: they size and place their children inside their own rectangle.
// Groups lay out in LateUpdate each frame; LayoutRebuilder does it at once when code needs it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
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
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Sizes and places the children.
    virtual void Arrange() = 0;
    // What the group needs to hold its children as they are.
    virtual Vector2 PreferredSize() const = 0;

    static void Register(TypeRegistry& r);

protected:
    void LateUpdate() override;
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
