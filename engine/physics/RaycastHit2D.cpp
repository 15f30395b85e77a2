/*
 * Reaches the rigidbody and transform through the hit's collider, giving null when there is no
 * collider.
 */
#include "engine/physics/RaycastHit2D.h"

#include "engine/core/GameObject.h"

namespace engine {

Rigidbody2D* RaycastHit2D::rigidbody() const {
    Collider2D* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.get();
    return c ? c->transform() : nullptr;
}

}  // namespace engine
