/*
 * Lays children out in equal cells. GridShape turns the child count and the constraint into
 * columns and rows, PreferredSize turns those into a size, and Arrange aligns the block of cells
 * and places each child in it. Measuring and arranging share GridShape, so a change there affects
 * both.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds up so that a partly filled line still counts: 7 children in 3 columns need 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

// With at least one child, both results are at least 1, which Arrange relies on when it divides by
// them. With no children, the count that is derived from the other is 0.
void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    int fixed = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
        rows = CeilDiv(count, columns);
        return;
    }
    if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        columns = CeilDiv(count, rows);
        return;
    }
    RectTransform* self = rect();
    // A flexible grid depends on the rectangle's current size, so its shape and preferred size can
    // change after a resize.
    Vector2 room =
        self ? self->rect().size() - Vector2(PaddingTotal(0), PaddingTotal(1)) : Vector2::zero;
    // As many cells as fit across (down, when filling by columns), at least one.
    if (startAxis == GridAxis::Horizontal) {
        // Adding one gap to the room makes up for the last cell having none after it: room 320,
        // cells 100 and gaps 10 give 330 / 110 = 3. The small extra keeps rounding errors from
        // losing a cell that fits exactly.
        columns = std::max(1, static_cast<int>(std::floor((room.x + spacing.x + 0.001f) /
                                                          (cellSize.x + spacing.x))));
        rows = CeilDiv(count, columns);
    } else {
        rows = std::max(1, static_cast<int>(std::floor((room.y + spacing.y + 0.001f) /
                                                       (cellSize.y + spacing.y))));
        columns = CeilDiv(count, rows);
    }
}

Vector2 GridLayoutGroup::PreferredSize() const {
    RectTransform* self = rect();
    if (!self) return Vector2::zero;
    int n = static_cast<int>(LayoutChildrenOf(*self).size());
    int columns = 0, rows = 0;
    GridShape(n, columns, rows);
    // There is one gap fewer than cells; the check for zero cells avoids a negative gap.
    auto span = [](int cells, float cell, float gap) {
        return cells <= 0 ? 0.0f : cells * cell + (cells - 1) * gap;
    };
    return {PaddingTotal(0) + span(columns, cellSize.x, spacing.x),
            PaddingTotal(1) + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange() {
    RectTransform* self = rect();
    if (!self) return;
    auto children = LayoutChildrenOf(*self);
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 0, rows = 0;
    GridShape(n, columns, rows);
    // A partly filled grid still aligns as the cells it actually uses.
    int usedColumns = startAxis == GridAxis::Horizontal ? std::min(columns, n) : columns;
    int usedRows = startAxis == GridAxis::Vertical ? std::min(rows, n) : rows;
    Vector2 block{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                  usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    Vector2 room = self->rect().size() - Vector2(PaddingTotal(0), PaddingTotal(1));
    // Shares out the leftover room by alignment: room 400 and a block of 320 at fraction 0.5 shift
    // the start by 40. When the block is larger than the room the leftover is negative, and a
    // fraction above 0 moves the start back past the padding.
    Vector2 start{PaddingStart(0) + (room.x - block.x) * AlignmentFraction(0),
                  PaddingStart(1) + (room.y - block.y) * AlignmentFraction(1)};
    bool flipX = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    bool flipY = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // Filling across in 3 columns puts child 4 at column 1, row 1; filling down in 3 rows
        // swaps the two.
        int col = startAxis == GridAxis::Horizontal ? i % columns : i / rows;
        int row = startAxis == GridAxis::Horizontal ? i / columns : i % rows;
        // Mirrors within the used cells, not the full shape, so the block keeps its aligned place:
        // with 3 used columns, column 0 becomes 2.
        if (flipX) col = usedColumns - 1 - col;
        if (flipY) row = usedRows - 1 - row;
        Place(*children[static_cast<size_t>(i)], 0, start.x + col * (cellSize.x + spacing.x),
              cellSize.x);
        Place(*children[static_cast<size_t>(i)], 1, start.y + row * (cellSize.y + spacing.y),
              cellSize.y);
    }
}

LayoutSettings GridLayoutGroup::Settings() const {
    LayoutSettings s = LayoutGroup::Settings();
    // Every field of this class that shapes the grid is listed after the base settings; a new one
    // has to be added here to be part of them.
    s << cellSize.x << cellSize.y << spacing.x << spacing.y << static_cast<float>(startCorner)
      << static_cast<float>(startAxis) << static_cast<float>(constraint)
      << static_cast<float>(constraintCount);
    return s;
}

void GridLayoutGroup::Register(TypeRegistry& r) {
    r.Enum<GridCorner>("GridCorner",
                       {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}});
    r.Enum<GridAxis>("GridAxis", {{"Horizontal", 0}, {"Vertical", 1}});
    r.Enum<GridConstraint>("GridConstraint",
                           {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
    r.Add<GridLayoutGroup>("GridLayoutGroup")
        .Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace engine
