#pragma once
// Children in a row (horizontal) or a column (vertical), one after another.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Controlling a size sets it from the child's preferred size (and flexible share).
    bool childControlWidth = true;
    bool childControlHeight = true;
    // Expanding shares spare room among children (along the row) or fills it (across).
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void Arrange() override;
    Vector2 PreferredSize() const override;
    LayoutSettings Settings() const override;

    static void Register(TypeRegistry& r);

protected:
    explicit LinearLayoutGroup(int mainAxis) : _axis(mainAxis) {}

private:
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }
    float ChildPreferred(const RectTransform& child, int axis) const;

    int _axis;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
    static void Register(TypeRegistry& r);
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
    static void Register(TypeRegistry& r);
};

}  // namespace engine
