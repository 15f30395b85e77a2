/*
 * Keeps a rigidbody's settings in the component and mirrors them into a Box2D body while the
 * runtime record _rt exists. Enabling registers the component with the current physics world;
 * disabling or destroying it takes it out again. Most setters store a value and let ApplySettings
 * push it, while mass waits for a sync. Without a runtime record, position and rotation go to the
 * transform, velocities to stored values, and forces are dropped.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

using physics::FromB2;
using physics::kDegToRad;
using physics::kRadToDeg;
using physics::ToB2;

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    if (_rt && _rt->physics) _rt->physics->Remove(this);
}

// Starts from default members and reuses assignment, which copies settings but neither the runtime
// record nor the stored velocities. Two components therefore don't end up sharing one Box2D body
// through a copy.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o) : Component(o) { *this = o; }

Rigidbody2D& Rigidbody2D::operator=(const Rigidbody2D& o) {
    Component::operator=(o);
    _bodyType = o._bodyType;
    _gravityScale = o._gravityScale;
    _mass = o._mass;
    _drag = o._drag;
    _angularDrag = o._angularDrag;
    _constraints = o._constraints;
    _simulated = o._simulated;
    _collisionDetection = o._collisionDetection;
    // The target may already have a live body, which has to take on the copied settings.
    ApplySettings();
    return *this;
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Current().Add(this); }

void Rigidbody2D::OnDisable() {
    if (_rt && _rt->physics) _rt->physics->Remove(this);
}

// Compares each setting with the body and writes only differences, so calling it after any setter
// is cheap and doesn't disturb a body that already matches. Does nothing before a body exists.
void Rigidbody2D::ApplySettings() {
    if (!_rt) return;
    b2Body* b = _rt->body;
    b2BodyType type = _bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                      : _bodyType == RigidbodyType2D::Static  ? b2_staticBody
                                                              : b2_dynamicBody;
    // Box2D recomputes mass on a type or rotation change; the next sync puts ours back.
    if (b->GetType() != type) {
        b->SetType(type);
        _rt->massDirty = true;
    }
    if (b->IsFixedRotation() != freezeRotation()) {
        b->SetFixedRotation(freezeRotation());
        _rt->massDirty = true;
    }
    if (b->GetGravityScale() != _gravityScale) {
        b->SetGravityScale(_gravityScale);
        // A body at rest feels the new pull at once, as the player expects of a turned phone.
        if (type == b2_dynamicBody) b->SetAwake(true);
    }
    if (b->GetLinearDamping() != _drag) b->SetLinearDamping(_drag);
    if (b->GetAngularDamping() != _angularDrag) b->SetAngularDamping(_angularDrag);
    // Disabling takes the body out of collision and stepping but keeps it and its fixtures
    // allocated.
    if (b->IsEnabled() != _simulated) b->SetEnabled(_simulated);
    if (bool bullet = _collisionDetection == CollisionDetectionMode2D::Continuous;
        b->IsBullet() != bullet)
        b->SetBullet(bullet);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    _bodyType = type;
    ApplySettings();
}
void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    ApplySettings();
}
// Only marks the mass stale; the world applies it at the next sync, or sooner when an impulse
// needs it.
void Rigidbody2D::SetMass(float mass) {
    _mass = mass;
    if (_rt) _rt->massDirty = true;
}
void Rigidbody2D::SetDrag(float drag) {
    _drag = drag < 0 ? 0 : drag;
    ApplySettings();
}
void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = drag < 0 ? 0 : drag;
    ApplySettings();
}
// Bits outside FreezeAll are dropped. Of the flags kept, ApplySettings hands only the rotation
// freeze to Box2D.
void Rigidbody2D::SetConstraints(int flags) {
    _constraints = flags & RigidbodyConstraints2D::FreezeAll;
    ApplySettings();
}
void Rigidbody2D::SetFreezeRotation(bool on) {
    SetConstraints(on ? (_constraints | RigidbodyConstraints2D::FreezeRotation)
                      : (_constraints & ~RigidbodyConstraints2D::FreezeRotation));
}
void Rigidbody2D::SetSimulated(bool on) {
    _simulated = on;
    ApplySettings();
}
void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    _collisionDetection = mode;
    ApplySettings();
}

// A live body's velocity is the truth, since simulation changes it; the stored value is just the
// last one set.
Vector2 Rigidbody2D::velocity() const {
    return _rt ? FromB2(_rt->body->GetLinearVelocity()) : _velocity;
}
void Rigidbody2D::SetVelocity(Vector2 v) {
    _velocity = v;
    if (_rt) _rt->body->SetLinearVelocity(ToB2(v));
}
float Rigidbody2D::angularVelocity() const {
    return _rt ? _rt->body->GetAngularVelocity() * kRadToDeg : _angularVelocity;
}
// The interface uses degrees and Box2D radians, so 180 degrees per second reaches the body as
// about 3.14.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (_rt) _rt->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vector2 Rigidbody2D::position() const {
    if (_rt) return FromB2(_rt->body->GetPosition());
    Vector3 p = transform()->position();
    return {p.x, p.y};
}
// Teleports the body, keeping its angle, without sweeping through what lies between. The transform
// is not written here when a body exists.
void Rigidbody2D::SetPosition(Vector2 p) {
    if (!_rt) {
        transform()->SetPosition(Vector3(p.x, p.y, transform()->position().z));
        return;
    }
    _rt->body->SetTransform(ToB2(p), _rt->body->GetAngle());
    // SetTransform doesn't wake a sleeping body, so without this it could hang asleep at the new
    // place.
    _rt->body->SetAwake(true);
}
// Box2D doesn't wrap its angle, so a body set to 450 degrees reads back as about 450, not 90.
float Rigidbody2D::rotation() const {
    return _rt ? _rt->body->GetAngle() * kRadToDeg : transform()->eulerAngles().z;
}
void Rigidbody2D::SetRotation(float degrees) {
    if (!_rt) {
        Vector3 e = transform()->eulerAngles();
        e.z = degrees;
        transform()->SetEulerAngles(e);
        return;
    }
    _rt->body->SetTransform(_rt->body->GetPosition(), degrees * kDegToRad);
    _rt->body->SetAwake(true);
}

// Records a target for the physics world instead of moving the body now, so position() still gives
// the old place right after the call. A second call replaces the pending target. Without a body it
// is a plain SetPosition.
void Rigidbody2D::MovePosition(Vector2 target) {
    if (!_rt) return SetPosition(target);
    _rt->moveToTarget = true;
    _rt->moveTarget = target;
}
void Rigidbody2D::MoveRotation(float degrees) {
    if (!_rt) return SetRotation(degrees);
    _rt->rotateToTarget = true;
    _rt->rotateTarget = degrees;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!_rt) return;
    if (mode == ForceMode2D::Impulse) {
        // An impulse acts now, so the mass must already be the body's own.
        if (_rt->massDirty) _rt->physics->Sync();
        _rt->body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        // Box2D accumulates forces and divides by mass during the step, so a stale mass needn't be
        // refreshed here.
        _rt->body->ApplyForceToCenter(ToB2(force), true);
    }
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!_rt) return;
    if (mode == ForceMode2D::Impulse) {
        if (_rt->massDirty) _rt->physics->Sync();
        // Changes angular velocity at once by torque over rotational inertia, which is why a stale
        // mass is synced first. The value is passed on without degree conversion.
        _rt->body->ApplyAngularImpulse(torque, true);
    } else {
        _rt->body->ApplyTorque(torque, true);
    }
}

// Having no body counts as sleeping.
bool Rigidbody2D::IsSleeping() const { return _rt ? !_rt->body->IsAwake() : true; }
void Rigidbody2D::WakeUp() {
    if (_rt) _rt->body->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    if (_rt) _rt->body->SetAwake(false);
}

void Rigidbody2D::Register(TypeRegistry& r) {
    r.Enum<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
    r.Enum<CollisionDetectionMode2D>("CollisionDetectionMode2D",
                                     {{"Discrete", 0}, {"Continuous", 1}});
    // Registers the same eight settings that assignment copies; velocities and the runtime record
    // are left out.
    r.Add<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::_bodyType)
        .Field("gravityScale", &Rigidbody2D::_gravityScale)
        .Field("mass", &Rigidbody2D::_mass)
        .Field("drag", &Rigidbody2D::_drag)
        .Field("angularDrag", &Rigidbody2D::_angularDrag)
        .Field("constraints", &Rigidbody2D::_constraints)
        .Field("simulated", &Rigidbody2D::_simulated)
        .Field("collisionDetectionMode", &Rigidbody2D::_collisionDetection);
}

}  // namespace engine
