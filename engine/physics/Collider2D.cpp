/*
 * Ties a collider's settings to its presence in the physics world. Enabling adds it to the current
 * world, and disabling or destroying it removes it from the world it joined. Setters change plain
 * fields, so the shape queries call Sync first to see current shapes, while the touch queries read
 * the contact pairs as they were last recorded.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics::FromB2;
using physics::ToB2;

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
    if (_rt && _rt->physics) _rt->physics->Remove(this);
}

// The runtime state is not copied by the assignment, so the copy starts unknown to the physics
// world.
Collider2D::Collider2D(const Collider2D& o) : Behaviour(o) { *this = o; }

Collider2D& Collider2D::operator=(const Collider2D& o) {
    Behaviour::operator=(o);
    _isTrigger = o._isTrigger;
    _offset = o._offset;
    _friction = o._friction;
    _bounciness = o._bounciness;
    return *this;
}

void Collider2D::OnEnable() { PhysicsWorld2D::Current().Add(this); }

void Collider2D::OnDisable() {
    if (_rt && _rt->physics) _rt->physics->Remove(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The carrier found by the physics world is preferred; without one the parents are searched.
    if (_rt && _rt->carrier) return _rt->carrier;
    return gameObject() ? GetComponentInParent<Rigidbody2D>() : nullptr;
}

Rect Collider2D::bounds() const {
    if (!_rt) return Rect::zero;
    _rt->physics->Sync();
    // Sync may change the runtime state, so it is tested again before use.
    if (!_rt || !_rt->built || _rt->shapes.empty()) return Rect::zero;
    const b2Transform& xf = _rt->body->GetTransform();
    Vector2 lo = Vector2::positiveInfinity, hi = Vector2::negativeInfinity;
    auto grow = [&](Vector2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    // Points are moved to world space first and then widened by the shape's radius: (2, 3) with
    // radius 0.5 covers 1.5 to 2.5 in x and 2.5 to 3.5 in y.
    for (const ShapeDesc& d : _rt->shapes)
        for (Vector2 p : d.points) grow(FromB2(b2Mul(xf, ToB2(p))), d.radius);
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!_rt) return false;
    _rt->physics->Sync();
    if (!_rt || !_rt->built || !_rt->body->IsEnabled()) return false;
    return std::any_of(_rt->fixtures.begin(), _rt->fixtures.end(),
                       [&](b2Fixture* f) { return f->TestPoint(ToB2(worldPoint)); });
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return _rt && other && _rt->physics->contacts().Touching(this, other);
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    return _rt && _rt->physics->contacts().TouchingLayers(this, layerMask);
}

int Collider2D::shapeCount() const {
    if (!_rt) return 0;
    _rt->physics->Sync();
    return _rt ? static_cast<int>(_rt->fixtures.size()) : 0;
}

void Collider2D::Register(TypeRegistry& r) {
    r.Add<Collider2D>("Collider2D")
        .Field("isTrigger", &Collider2D::_isTrigger)
        .Field("offset", &Collider2D::_offset)
        .Field("friction", &Collider2D::_friction)
        .Field("bounciness", &Collider2D::_bounciness);
}

}  // namespace engine
