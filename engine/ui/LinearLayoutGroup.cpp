/*
 * Lays children out in a row or a column with one body of code, where _axis picks the main
 * direction (0 for x, 1 for y) and the other is the cross direction. The preferred size adds
 * children up along the main axis and takes the largest across it. Arranging handles the main axis
 * first, sharing out spare room, then the cross axis. Per axis, a control switch decides whether a
 * child's size comes from its layout values or stays as it is.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float LinearLayoutGroup::ChildPreferred(const RectTransform& child, int axis) const {
    return controls(axis) ? LayoutSizesOf(child).preferred[axis] : child.rect().size()[axis];
}

// In a row with padding 5 on each side and spacing 10, children of 100x20 and 50x40 give 10 + 150
// + 10 = 170 by 10 + 40 = 50.
Vector2 LinearLayoutGroup::PreferredSize() const {
    RectTransform* self = rect();
    if (!self) return Vector2::zero;
    auto children = LayoutChildrenOf(*self);
    Vector2 size{PaddingTotal(0), PaddingTotal(1)};
    int cross = 1 - _axis;
    float along = 0, across = 0;
    for (RectTransform* c : children) {
        along += ChildPreferred(*c, _axis);
        across = std::max(across, ChildPreferred(*c, cross));
    }
    // The count is unsigned, so subtracting 1 with no children would wrap to a huge number.
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    size[_axis] += along;
    size[cross] += across;
    return size;
}

void LinearLayoutGroup::Arrange() {
    RectTransform* self = rect();
    if (!self) return;
    auto children = LayoutChildrenOf(*self);
    if (children.empty()) return;
    Vector2 area = self->rect().size();
    int a = _axis, b = 1 - _axis;

    std::vector<LayoutSizes> sizes;
    // Gathered once before anything moves; both axes below use these same values.
    for (RectTransform* c : children) sizes.push_back(LayoutSizesOf(*c));

    // Along the main axis: preferred sizes plus a share of the spare room by flexibility.
    std::vector<float> pref, flex;
    float totalPref = spacing * static_cast<float>(children.size() - 1), totalFlex = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        pref.push_back(controls(a) ? sizes[i].preferred[a] : children[i]->rect().size()[a]);
        float f = controls(a) ? sizes[i].flexible[a] : 0;
        // Forced expansion gives each child a weight of at least 1, so children without
        // flexibility share equally while larger weights still count.
        if (expands(a)) f = std::max(f, 1.0f);
        flex.push_back(f);
        totalPref += pref.back();
        totalFlex += f;
    }
    float spare = area[a] - PaddingTotal(a) - totalPref;
    float position = PaddingStart(a);
    // With nobody to take the spare room, the children move as a block according to the alignment.
    // Without spare room they start at the padding and keep their preferred sizes.
    if (spare > 0 && totalFlex == 0) position += spare * AlignmentFraction(a);
    for (size_t i = 0; i < children.size(); ++i) {
        float size = pref[i];
        if (spare > 0 && totalFlex > 0) {
            // In 300 of room with spacing 10, preferred 100 and 50 leave 140 spare. Weights 1 and
            // 3 give 35 and 105, so the sizes become 135 and 155, and the second child starts at
            // 145 and ends at 300.
            float share = spare * flex[i] / totalFlex;
            // Only controlled sizes grow; fixed children keep their size and get the gap.
            if (controls(a))
                size += share;
            else
                position += share * AlignmentFraction(a);
            Place(*children[i], a, position, size);
            // For a fixed child, the rest of its share follows it: with a share of 50 and centre
            // alignment, 25 goes before and 25 after.
            position += size + spacing + (controls(a) ? 0 : share * (1 - AlignmentFraction(a)));
            continue;
        }
        Place(*children[i], a, position, size);
        position += size + spacing;
    }

    // Across: fill the room, or keep the size and align.
    float room = area[b] - PaddingTotal(b);
    for (size_t i = 0; i < children.size(); ++i) {
        float size = children[i]->rect().size()[b];
        if (controls(b)) {
            bool fill = expands(b) || sizes[i].flexible[b] > 0;
            // A filling child never gets less than its minimum, even if that exceeds the room.
            size = fill ? std::max(room, sizes[i].min[b]) : sizes[i].preferred[b];
        }
        // With room 100, size 40 and a fraction of 0.5, the child starts 30 after the padding.
        Place(*children[i], b, PaddingStart(b) + (room - size) * AlignmentFraction(b), size);
    }
}

LayoutSettings LinearLayoutGroup::Settings() const {
    auto flag = [](bool b) { return b ? 1.0f : 0.0f; };
    // The base values come first and five more follow, 11 of the 16 slots.
    LayoutSettings s = LayoutGroup::Settings();
    s << spacing << flag(childControlWidth) << flag(childControlHeight)
      << flag(childForceExpandWidth) << flag(childForceExpandHeight);
    return s;
}

void LinearLayoutGroup::Register(TypeRegistry& r) {
    r.Add<LinearLayoutGroup>("LinearLayoutGroup")
        .Base<LayoutGroup>()
        .Field("spacing", &LinearLayoutGroup::spacing)
        .Field("childControlWidth", &LinearLayoutGroup::childControlWidth)
        .Field("childControlHeight", &LinearLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
}

void HorizontalLayoutGroup::Register(TypeRegistry& r) {
    // Adds no fields of its own; the base type registers them.
    r.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<LinearLayoutGroup>();
}

void VerticalLayoutGroup::Register(TypeRegistry& r) {
    r.Add<VerticalLayoutGroup>("VerticalLayoutGroup").Base<LinearLayoutGroup>();
}

}  // namespace engine
