/*
 * Describes the box as a four-cornered polygon with a rounding radius, and lists the numbers it
 * was made from so that a sync can spot a change.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/ShapeSink.h"

namespace engine {

void BoxCollider2D::BuildShapes(ShapeSink& out) const {
    // Half extents: size (2, 1) at offset (1, 0) gives corners from (0, -0.5) to (2, 0.5),
    // counter-clockwise from the lower left.
    Vector2 h = _size * 0.5f;
    Vector2 o = offset();
    out.AddPolygon({o + Vector2(-h.x, -h.y), o + Vector2(h.x, -h.y), o + Vector2(h.x, h.y),
                    o + Vector2(-h.x, h.y)},
                   _edgeRadius);
}

void BoxCollider2D::ShapeInputs(std::vector<float>& out) const {
    out.insert(out.end(), {offset().x, offset().y, _size.x, _size.y, _edgeRadius});
}

void BoxCollider2D::Register(TypeRegistry& r) {
    r.Add<BoxCollider2D>("BoxCollider2D")
        .Base<Collider2D>()
        .Field("size", &BoxCollider2D::_size)
        .Field("edgeRadius", &BoxCollider2D::_edgeRadius);
}

}  // namespace engine
