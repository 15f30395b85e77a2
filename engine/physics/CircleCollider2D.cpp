/*
 * Describes the collider as one circle centred on the offset, and lists the three numbers behind
 * it so that a sync can tell when they change.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/ShapeSink.h"

namespace engine {

void CircleCollider2D::BuildShapes(ShapeSink& out) const { out.AddCircle(offset(), _radius); }

void CircleCollider2D::ShapeInputs(std::vector<float>& out) const {
    out.insert(out.end(), {offset().x, offset().y, _radius});
}

void CircleCollider2D::Register(TypeRegistry& r) {
    r.Add<CircleCollider2D>("CircleCollider2D")
        .Base<Collider2D>()
        .Field("radius", &CircleCollider2D::_radius);
}

}  // namespace engine
