#pragma once
// One hit of a ray, shape cast or point pick; tests false when nothing was hit.

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class Transform;

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    // Where the cast shape's centre was at the hit (the point itself for rays).
    Vector2 centroid;
    float distance = 0;
    float fraction = 0;  // of the cast's length

    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const { return collider.get() != nullptr; }
};

}  // namespace engine
