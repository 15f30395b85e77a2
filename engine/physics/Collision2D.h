#pragma once
// What a collision callback receives. Seen from the receiving side: `collider` and `rigidbody`
// are the other side's, `otherCollider` and `otherRigidbody` the receiver's own.

#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    // Out of the other side's surface, towards the receiver.
    Vector2 normal;
    float separation = 0;  // negative while the shapes overlap
    float normalImpulse = 0;
    float tangentImpulse = 0;
};

struct Collision2D {
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody;
    Ref<Rigidbody2D> otherRigidbody;
    // Empty on exit.
    std::vector<ContactPoint2D> contacts;
    // The other side's velocity minus the receiver's; taken before the step on enter.
    Vector2 relativeVelocity;

    // The other side's object and transform (null once it is gone).
    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const {
        return contacts.at(static_cast<size_t>(index));
    }
};

}  // namespace engine
