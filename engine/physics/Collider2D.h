#pragma once
// Base of the 2D colliders. Shapes are given in the object's local units and follow the
// transform's world placement and scale. A collider joins the nearest Rigidbody2D on its object
// or a parent; without one it is static.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D;
class ShapeSink;
class TypeRegistry;
struct ColliderRuntime;

class Collider2D : public Behaviour {
public:
    Collider2D();
    ~Collider2D() override;
    // Copies take the settings; the copy builds its own shapes when it comes to life.
    Collider2D(const Collider2D& o);
    Collider2D& operator=(const Collider2D& o);

    // Triggers report overlaps and never push.
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool on) { _isTrigger = on; }
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }
    float friction() const { return _friction; }
    void SetFriction(float f) { _friction = f; }
    float bounciness() const { return _bounciness; }
    void SetBounciness(float b) { _bounciness = b; }

    // The body this collider moves with, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shapes; empty while the collider is not in the simulation.
    Rect bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // As of the last fixed step.
    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(int layerMask = -1) const;
    // Number of simulation shapes (a concave polygon is split into several).
    int shapeCount() const;

    static void Register(TypeRegistry& r);

protected:
    // Describes the shapes in local units; the sink maps them into the simulation.
    virtual void BuildShapes(ShapeSink& out) const = 0;
    // Every value BuildShapes reads besides the transform, so a sync can tell a change cheaply.
    virtual void ShapeInputs(std::vector<float>& out) const = 0;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class ContactTracker;
    bool _isTrigger = false;
    Vector2 _offset;
    float _friction = 0.4f;
    float _bounciness = 0;
    std::unique_ptr<ColliderRuntime> _rt;  // set while the physics world knows the collider
};

}  // namespace engine
