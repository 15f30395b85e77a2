#pragma once
// Overrides the sizes a layout group reads from an element; and the sizes it reads by default.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class RectTransform;
class TypeRegistry;

// A layout component's fields as plain numbers. Code writes the fields directly, so a settled
// layout keeps these and compares them each frame to tell when it must lay out again.
struct LayoutSettings {
    std::array<float, 16> values{};
    int count = 0;
    LayoutSettings& operator<<(float v) {
        values.at(static_cast<size_t>(count++)) = v;
        return *this;
    }
    bool operator==(const LayoutSettings&) const = default;
};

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

    // The fields and the enabled switch, as layouts read them.
    LayoutSettings Settings() const;

    static void Register(TypeRegistry& r);

protected:
    // The layout above reads this element: coming, going or switching changes it.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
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
// The preferred size of the object's first enabled graphic; zero without one.
Vector2 GraphicPreferredSize(const GameObject& go);
// Marks the layouts that read the component's object dirty.
void MarkLayoutDirtyAt(const Component& c);

}  // namespace engine
