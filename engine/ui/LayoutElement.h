#pragma once
// Overrides the sizes a layout group reads from an element; and the sizes it reads by default.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class TypeRegistry;

// Negative values mean "not set".
class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    static void Register(TypeRegistry& r);
};

struct LayoutSizes {
    Vector2 min;
    Vector2 preferred;
    Vector2 flexible;
};

// What layouts read from an element: its layout element's values, else its own layout group's
// preferred size, else its graphic's preferred size; zero where nothing says.
LayoutSizes LayoutSizesOf(const RectTransform& rect);
// Active children that take part in layout, in order.
std::vector<RectTransform*> LayoutChildrenOf(const RectTransform& rect);

}  // namespace engine
