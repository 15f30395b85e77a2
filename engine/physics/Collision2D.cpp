/*
 * Reaches the other side's object and transform through its collider reference, so both become
 * null with it.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"

namespace engine {

GameObject* Collision2D::gameObject() const {
    Collider2D* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

}  // namespace engine
