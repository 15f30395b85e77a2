#pragma once
// Children in equal cells, filled row by row (or column by column).

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange() override;
    Vector2 PreferredSize() const override;
    LayoutSettings Settings() const override;

    static void Register(TypeRegistry& r);

private:
    // Columns and rows for `count` children in the current width or height.
    void GridShape(int count, int& columns, int& rows) const;
};

}  // namespace engine
