/*
 * Registers the rigid body, the shared collider base and the four collider shapes with the given
 * type registry, in an order the base and its shapes depend on.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& r) {
    Rigidbody2D::Register(r);
    Collider2D::Register(r);  // before the shapes, which name it as their base
    BoxCollider2D::Register(r);
    CircleCollider2D::Register(r);
    PolygonCollider2D::Register(r);
    EdgeCollider2D::Register(r);
}

}  // namespace engine
