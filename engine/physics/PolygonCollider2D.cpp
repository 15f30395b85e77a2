/*
 * Supplies a polygon collider's outline, shifted by the offset, to the shape builder, along with
 * the raw numbers that show when it has changed.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/ShapeSink.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D()
    : _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::BuildShapes(ShapeSink& out) const {
    std::vector<Vector2> p = _points;
    for (Vector2& v : p) v += offset();
    out.AddPolygon(p);
}

// Must list every value BuildShapes reads, since unchanged inputs let the sync skip a rebuild.
void PolygonCollider2D::ShapeInputs(std::vector<float>& out) const {
    out.insert(out.end(), {offset().x, offset().y});
    for (Vector2 p : _points) out.insert(out.end(), {p.x, p.y});
}

void PolygonCollider2D::Register(TypeRegistry& r) {
    r.Add<PolygonCollider2D>("PolygonCollider2D")
        .Base<Collider2D>()
        .Field("points", &PolygonCollider2D::_points);
}

}  // namespace engine
