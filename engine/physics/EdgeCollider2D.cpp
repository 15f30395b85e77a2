/*
 * Turns a list of points and an offset into one polyline, in the collider's local space.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/ShapeSink.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D() : _points{{-0.5f, 0}, {0.5f, 0}} {}

void EdgeCollider2D::BuildShapes(ShapeSink& out) const {
    std::vector<Vector2> p = _points;
    for (Vector2& v : p) v += offset();
    out.AddPolyline(p);
}

// Must list each field BuildShapes reads: the sync compares these values to decide whether shapes
// need making again.
void EdgeCollider2D::ShapeInputs(std::vector<float>& out) const {
    out.insert(out.end(), {offset().x, offset().y});
    for (Vector2 p : _points) out.insert(out.end(), {p.x, p.y});
}

void EdgeCollider2D::Register(TypeRegistry& r) {
    r.Add<EdgeCollider2D>("EdgeCollider2D")
        .Base<Collider2D>()
        .Field("points", &EdgeCollider2D::_points);
}

}  // namespace engine
