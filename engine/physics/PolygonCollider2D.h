#pragma once
// A closed outline of local points plus the offset. Concave outlines are split into triangles.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(std::vector<Vector2> points) { _points = std::move(points); }

    static void Register(TypeRegistry& r);

protected:
    void BuildShapes(ShapeSink& out) const override;
    void ShapeInputs(std::vector<float>& out) const override;

private:
    std::vector<Vector2> _points;
};

}  // namespace engine
