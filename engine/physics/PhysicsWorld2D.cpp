/*
 * Keeps a Box2D world and the engine's transforms in agreement, in both directions. A fixed step
 * pulls changed transforms and settings into bodies and fixtures, applies requested moves and
 * frozen axes, steps Box2D, writes the results back and then reports contacts. Runtime records on
 * each component hold what was last written or seen, so unmoved objects cost little and the
 * simulation's own writes are not mistaken for teleports. A collider's fixtures sit on the nearest
 * active body up its parents, its carrier, or else on a static body of its own. Fixtures lag
 * behind the transforms until Sync runs.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PointerPicking.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

namespace engine {

using physics::FromB2;
using physics::kDegToRad;
using physics::kRadToDeg;
using physics::ToB2;

namespace {

// Transforms read back what was written through float math; smaller differences are not moves.
constexpr float kPlacementTolerance = 1e-4f;
constexpr float kAngleTolerance = 1e-3f;
constexpr float kShapeTolerance = 1e-4f;

bool Moved(Vector2 a, Vector2 b) {
    return std::fabs(a.x - b.x) > kPlacementTolerance || std::fabs(a.y - b.y) > kPlacementTolerance;
}
bool Turned(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)) > kAngleTolerance; }

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Bit-for-bit: the math types' own == allows more than the sync tolerances.
bool Same(float a, float b) { return a == b; }
bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Same(Quaternion a, Quaternion b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
}

float MaxAbs(Vector2 v) { return std::max(std::fabs(v.x), std::fabs(v.y)); }

// True when shapes made under `now` lie within the shape tolerance of those made under `then`
// from the same inputs: each frame point is origin + x * axisX + y * axisY with |x|, |y| <= extent.
bool Close(const ShapeSink::Placement& now, const ShapeSink::Placement& then, float extent) {
    // A point's drift is at most the origin's drift plus the extent times the axes' drift. With
    // extent 2 and one axis off by 0.00001, that adds 0.00002 against a limit of 0.00005.
    float drift = MaxAbs(now.origin - then.origin) +
                  extent * (MaxAbs(now.axisX - then.axisX) + MaxAbs(now.axisY - then.axisY) +
                            std::fabs(now.lengthScale - then.lengthScale));
    return drift <= kShapeTolerance * 0.5f;
}

// Doubled because a shape point may be the sum of two inputs, such as offset plus vertex. An
// offset of 3 and a point at 2 reach 5, within the extent of 6.
float ExtentOf(const std::vector<float>& inputs) {
    float m = 0;
    for (float v : inputs) m = std::max(m, std::fabs(v));
    return 2 * m;
}

bool SameShapes(const std::vector<ShapeDesc>& a, const std::vector<ShapeDesc>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i].SameAs(b[i], kShapeTolerance)) return false;
    return true;
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D()
    : _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), _contacts(*this) {
    _world->SetContinuousPhysics(false);  // until a body asks for it
    _layerMatrix.fill(0xffffffffu);
    // The world is its own contact filter, so Box2D asks ShouldCollide for each candidate pair and
    // the layer matrix decides.
    _world->SetContactFilter(this);
    _world->SetContactListener(&_contacts);
    World& w = World::Current();
    w.AddSystem(Phase::FixedStep, [this] { FixedStep(Time::fixedDeltaTime()); });
    InstallPointerPicker(w);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Every object is gone before services are; anything left only loses its back pointer.
    for (Collider2D* c : _colliders) c->_rt.reset();
    for (Rigidbody2D* rb : _bodies) rb->_rt.reset();
}

PhysicsWorld2D& PhysicsWorld2D::Current() { return World::Current().Service<PhysicsWorld2D>(); }

Collider2D* PhysicsWorld2D::ColliderOf(const b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer)
             : nullptr;
}

// The layer is the one recorded when the fixtures were built, so a layer changed on the object
// counts only after a sync.
bool PhysicsWorld2D::Queryable(const b2Fixture* f, int layerMask) const {
    Collider2D* c = ColliderOf(f);
    if (!c || !c->_rt) return false;
    if (f->IsSensor() && !queriesHitTriggers) return false;
    return LayerMask::Contains(layerMask, c->_rt->layer);
}

bool PhysicsWorld2D::LayersCollide(int a, int b) const {
    // Layers outside the matrix collide with everything. The range check also keeps the shift
    // below 32.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (_layerMatrix[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsWorld2D::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // Both rows are written so the matrix stays symmetric and LayersCollide may be asked in either
    // order.
    auto set = [&](int x, int y) {
        uint32_t bit = 1u << y;
        auto& row = _layerMatrix[static_cast<size_t>(x)];
        row = collide ? (row | bit) : (row & ~bit);
    };
    set(a, b);
    set(b, a);
    for (Collider2D* c : _colliders)
        for (b2Fixture* f : c->_rt->fixtures) f->Refilter();
}

bool PhysicsWorld2D::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb || !ca->_rt || !cb->_rt) return false;
    return LayersCollide(ca->_rt->layer, cb->_rt->layer);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld2D::Add(Rigidbody2D* rb) {
    if (rb->_rt) return;
    rb->_rt = std::make_unique<BodyRuntime>();
    BodyRuntime& rt = *rb->_rt;
    rt.physics = this;
    Transform* t = rb->transform();
    Vector3 p = t->position();
    float angle = t->eulerAngles().z;
    b2BodyDef def;
    def.type = ToB2(rb->_bodyType);
    def.position = b2Vec2(p.x, p.y);
    def.angle = angle * kDegToRad;
    def.linearVelocity = ToB2(rb->_velocity);
    def.angularVelocity = rb->_angularVelocity * kDegToRad;
    def.linearDamping = rb->_drag;
    def.angularDamping = rb->_angularDrag;
    def.gravityScale = rb->_gravityScale;
    def.fixedRotation = rb->freezeRotation();
    def.enabled = rb->_simulated;
    def.bullet = rb->_collisionDetection == CollisionDetectionMode2D::Continuous;
    // The back pointer stays valid because Remove destroys the body before the component loses its
    // runtime.
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rt.body = _world->CreateBody(&def);
    rt.placedPosition = {p.x, p.y};
    rt.placedAngle = angle;
    // The seen rotation and placement match the new body, so the first sync does not take the
    // creation itself for a move.
    rt.seenRotation = t->rotation();
    _bodies.push_back(rb);
}

void PhysicsWorld2D::Remove(Rigidbody2D* rb) {
    if (!rb->_rt) return;
    // Its colliders stay; the next sync makes them static or hands them to another body.
    for (Collider2D* c : _colliders)
        if (c->_rt->carrier == rb) Unbuild(c);
    b2Body* body = rb->_rt->body;
    // The velocities go back into the component, from where Add takes them, so a body that leaves
    // and returns keeps its motion.
    rb->_velocity = FromB2(body->GetLinearVelocity());
    rb->_angularVelocity = body->GetAngularVelocity() * kRadToDeg;
    _world->DestroyBody(body);
    std::erase(_bodies, rb);
    rb->_rt.reset();
}

void PhysicsWorld2D::SyncBody(Rigidbody2D* rb) {
    rb->ApplySettings();
    BodyRuntime& rt = *rb->_rt;
    Transform* t = rb->transform();
    const uint64_t stamp = t->worldChangeStamp();
    if (stamp == rt.seenStamp) return;
    rt.seenStamp = stamp;
    Vector3 p3 = t->position();
    Vector2 p{p3.x, p3.y};
    float angle = rt.placedAngle;
    bool turned = false;
    // The exact comparison only saves the Euler conversion when the rotation is untouched; Turned
    // then decides whether the difference is large enough to matter.
    if (Quaternion q = t->rotation(); !Same(q, rt.seenRotation)) {
        angle = q.eulerAngles().z;
        turned = Turned(angle, rt.placedAngle);
        rt.seenRotation = q;
    }
    bool moved = Moved(p, rt.placedPosition);
    if (!moved && !turned) return;
    b2Body* b = rt.body;
    // Only the part that changed is taken from the transform. The other keeps Box2D's own value,
    // so a plain move does not feed rounding into the angle.
    b->SetTransform(moved ? ToB2(p) : b->GetPosition(), turned ? angle * kDegToRad : b->GetAngle());
    rt.placedPosition = p;
    rt.placedAngle = turned ? angle : rt.placedAngle;
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    WakeAround(b);
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D* rb) {
    BodyRuntime& rt = *rb->_rt;
    rt.massDirty = false;
    b2Body* b = rt.body;
    if (b->GetType() != b2_dynamicBody) return;
    // Shapes give the distribution (density 1); the body's mass setting gives the total.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float target = std::max(rb->_mass, 1e-4f);
    if (md.mass > 0) {
        float cc = b2Dot(md.center, md.center);
        // Box2D gives inertia about the body's origin, so the offset part is taken off, the rest
        // scaled and the offset part added for the new mass. For mass 1, inertia 1.5 and centre
        // (1, 0), a target of 2 gives 0.5 * 2 + 2 * 1 = 3.
        float centred = md.I - md.mass * cc;
        md.I = centred * (target / md.mass) + target * cc;
    } else {
        // Without mass from shapes there is nothing to scale. Zero inertia means torques do not
        // turn the body.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = target;
    b->SetMassData(&md);
}

void PhysicsWorld2D::BeforeStep(Rigidbody2D* rb, float dt) {
    BodyRuntime& rt = *rb->_rt;
    b2Body* b = rt.body;
    // A disabled body is not simulated, so a pending move or turn stays pending until it is
    // enabled again.
    if (!b->IsEnabled()) return;
    rt.stepStart = FromB2(b->GetPosition());
    if (rt.moveToTarget) {
        rt.heldVelocity = FromB2(b->GetLinearVelocity());
        // Velocity does not move a static body, so it is placed at once and the request is done
        // before the step.
        if (b->GetType() == b2_staticBody) {
            b->SetTransform(ToB2(rt.moveTarget), b->GetAngle());
            rt.moveToTarget = false;
        } else {
            // The velocity covers the gap in exactly one step, so the body pushes what it meets
            // instead of jumping over it. From x = 0 to 0.1 with dt 0.02 it is 5. AfterStep puts
            // the held velocity back.
            b->SetLinearVelocity(ToB2((rt.moveTarget - rt.stepStart) / dt));
            b->SetAwake(true);
        }
    }
    if (rt.rotateToTarget) {
        rt.heldAngular = b->GetAngularVelocity();
        float now = b->GetAngle() * kRadToDeg;
        if (b->GetType() == b2_staticBody) {
            b->SetTransform(b->GetPosition(), rt.rotateTarget * kDegToRad);
            rt.rotateToTarget = false;
        } else {
            b->SetAngularVelocity(Mathf::DeltaAngle(now, rt.rotateTarget) * kDegToRad / dt);
            b->SetAwake(true);
        }
    }
    // This follows the move request on purpose: a frozen axis also cancels the velocity set for a
    // target.
    int frozen = rb->_constraints;
    if (frozen & (RigidbodyConstraints2D::FreezePosition)) {
        b2Vec2 v = b->GetLinearVelocity();
        if (frozen & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
        if (frozen & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
        b->SetLinearVelocity(v);
    }
}

void PhysicsWorld2D::AfterStep(Rigidbody2D* rb) {
    BodyRuntime& rt = *rb->_rt;
    b2Body* b = rt.body;
    if (!b->IsEnabled()) return;
    if (rt.moveToTarget) {
        // Contacts can hold the body short of its target, so it is placed there exactly once the
        // step is over.
        b->SetTransform(ToB2(rt.moveTarget), b->GetAngle());
        b->SetLinearVelocity(ToB2(rt.heldVelocity));
        rt.moveToTarget = false;
    }
    if (rt.rotateToTarget) {
        b->SetTransform(b->GetPosition(), rt.rotateTarget * kDegToRad);
        b->SetAngularVelocity(rt.heldAngular);
        rt.rotateToTarget = false;
    }
    int frozen = rb->_constraints;
    if (frozen & RigidbodyConstraints2D::FreezePosition) {
        b2Vec2 p = b->GetPosition();
        b2Vec2 v = b->GetLinearVelocity();
        // Gravity and contacts can still move a frozen axis within the step, so it returns to its
        // start. A body frozen in x at 2 and pushed to 2.03 goes back to 2. Coming after the
        // target placement, this undoes a requested move on that axis too.
        if (frozen & RigidbodyConstraints2D::FreezePositionX) p.x = rt.stepStart.x, v.x = 0;
        if (frozen & RigidbodyConstraints2D::FreezePositionY) p.y = rt.stepStart.y, v.y = 0;
        if (Moved(FromB2(p), FromB2(b->GetPosition()))) b->SetTransform(p, b->GetAngle());
        b->SetLinearVelocity(v);
    }
    Vector2 p = FromB2(b->GetPosition());
    float angle = b->GetAngle() * kRadToDeg;
    bool moved = p != rt.placedPosition;
    bool turned = std::fabs(Mathf::DeltaAngle(angle, rt.placedAngle)) > 1e-5f;
    if (!moved && !turned) return;
    Transform* t = rb->transform();
    // The simulation is flat: z, and below the x and y Euler angles, keep what the transform had.
    if (moved) t->SetPosition(Vector3(p.x, p.y, t->position().z));
    if (turned) {
        Vector3 e = t->eulerAngles();
        e.z = angle;
        t->SetEulerAngles(e);
        rt.seenRotation = t->rotation();
    }
    rt.placedPosition = p;
    rt.placedAngle = angle;
    // The transform says what the body says, so the next sync has nothing to compare.
    rt.seenStamp = t->worldChangeStamp();
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld2D::Add(Collider2D* c) {
    if (c->_rt) return;
    c->_rt = std::make_unique<ColliderRuntime>();
    c->_rt->physics = this;
    _colliders.push_back(c);
}

void PhysicsWorld2D::Remove(Collider2D* c) {
    if (!c->_rt) return;
    Unbuild(c);
    std::erase(_colliders, c);
    c->_rt.reset();
    // Exits go out last, when the collider is off the list and has no runtime. A callback that
    // removes it again then returns at the first test, and a sync no longer meets it.
    _contacts.Forget(c);
}

// Starts at the collider's own object, so the nearest body wins. A body without a runtime is not
// in the simulation and the search goes on to the parents.
Rigidbody2D* PhysicsWorld2D::CarrierOf(const Collider2D* c) const {
    for (Transform* t = c->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->_rt) return rb;
    return nullptr;
}

void PhysicsWorld2D::SyncCollider(Collider2D* c) {
    ColliderRuntime& rt = *c->_rt;
    GameObject* go = c->gameObject();
    // A body on the collider's own object stays its carrier until the body leaves (which
    // unbuilds the collider) or a component is added that could come before it.
    Rigidbody2D* carrier = rt.carrier;
    // Only a carrier on the same object is remembered. One found on a parent is searched for each
    // time, since bodies can come and go up there without changing this object's count.
    if (!carrier || !carrier->_rt || carrier->gameObject() != go ||
        rt.carrierAdded != go->componentsAdded()) {
        carrier = CarrierOf(c);
        rt.carrierAdded = go->componentsAdded();
    }
    Transform* t = c->transform();
    _inputs.clear();
    c->ShapeInputs(_inputs);
    // Settled means that, apart from the shapes, nothing the fixtures were built from has changed.
    // Any difference here forces a rebuild.
    bool settled = rt.built && rt.carrier == carrier && rt.trigger == c->_isTrigger &&
                   rt.layer == go->layer && rt.friction == c->_friction &&
                   rt.bounciness == c->_bounciness;
    bool unchanged = settled && _inputs == rt.inputs;
    // Nothing has moved the collider or its parents since the last sync. A carrier the
    // simulation moved (or code teleported) has not moved the collider within it.
    const uint64_t stamp = t->worldChangeStamp();
    if (unchanged && stamp == rt.seenStamp) return;
    rt.seenStamp = stamp;
    Vector2 framePosition;
    float frameAngle;
    if (carrier) {
        b2Body* b = carrier->_rt->body;
        framePosition = FromB2(b->GetPosition());
        frameAngle = b->GetAngle() * kRadToDeg;
    } else {
        Vector3 p = t->position(), s = t->lossyScale();
        Quaternion q = t->rotation();
        // The whole local-to-world map, so a change anywhere up the parents shows.
        Vector3 map[3] = {t->TransformPoint({0, 0, 0}), t->TransformPoint({1, 0, 0}),
                          t->TransformPoint({0, 1, 0})};
        if (unchanged && rt.seen && Same(p, rt.seenPosition) && Same(q, rt.seenRotation) &&
            Same(s, rt.seenScale) && Same(map[0], rt.seenMap[0]) && Same(map[1], rt.seenMap[1]) &&
            Same(map[2], rt.seenMap[2]))
            return;
        rt.seenPosition = p, rt.seenRotation = q, rt.seenScale = s, rt.seen = true;
        std::copy(map, map + 3, rt.seenMap);
        framePosition = {p.x, p.y};
        frameAngle = q.eulerAngles().z;
    }
    ShapeSink sink(*t, framePosition, frameAngle);
    ShapeSink::Placement placement = sink.placement();
    // A body carries its colliders along, so in its frame they mostly stay put.
    if (carrier && unchanged && Close(placement, rt.placement, rt.inputExtent)) return;
    c->BuildShapes(sink);
    // Shapes are made relative to the frame, so moving or turning a collider without a carrier
    // leaves them equal and only its body is moved below. A new scale changes them and rebuilds
    // the fixtures.
    if (!settled || !SameShapes(rt.shapes, sink.shapes())) {
        Build(c, carrier, sink.shapes());
        rt.inputs = _inputs;
        rt.inputExtent = ExtentOf(_inputs);
        // The placement is stored only on a rebuild. Comparing against the last sync instead would
        // let many tiny drifts add up unnoticed.
        rt.placement = placement;
        return;
    }
    if (carrier) return;
    bool moved = Moved(framePosition, rt.placedPosition);
    bool turned = Turned(frameAngle, rt.placedAngle);
    if (!moved && !turned) return;
    rt.ownBody->SetTransform(ToB2(framePosition), frameAngle * kDegToRad);
    rt.placedPosition = framePosition;
    rt.placedAngle = frameAngle;
    WakeAround(rt.ownBody);
}

void PhysicsWorld2D::Build(Collider2D* c, Rigidbody2D* carrier, std::vector<ShapeDesc> shapes) {
    Unbuild(c);
    ColliderRuntime& rt = *c->_rt;
    rt.carrier = carrier;
    rt.receivers.known = false;  // its body's object may be another one now
    rt.trigger = c->_isTrigger;
    rt.layer = c->gameObject()->layer;
    rt.friction = c->_friction;
    rt.bounciness = c->_bounciness;
    rt.shapes = std::move(shapes);
    rt.built = true;
    if (carrier) {
        rt.body = carrier->_rt->body;
        // Creating fixtures makes Box2D compute mass from density, so the configured mass must be
        // applied again. Sync does that once all colliders are done.
        carrier->_rt->massDirty = true;
    } else {
        Vector3 p = c->transform()->position();
        float angle = c->transform()->eulerAngles().z;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = b2Vec2(p.x, p.y);
        def.angle = angle * kDegToRad;
        rt.ownBody = rt.body = _world->CreateBody(&def);
        rt.placedPosition = {p.x, p.y};
        rt.placedAngle = angle;
    }
    for (const ShapeDesc& d : rt.shapes) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        b2FixtureDef def;
        switch (d.kind) {
            case ShapeDesc::Kind::Circle:
                circle.m_p = ToB2(d.points[0]);
                circle.m_radius = d.radius;
                def.shape = &circle;
                break;
            case ShapeDesc::Kind::Polygon: {
                b2Vec2 v[b2_maxPolygonVertices];
                // The cap keeps the fixed array from overflowing; points past it are not used.
                int n = static_cast<int>(std::min<size_t>(d.points.size(), b2_maxPolygonVertices));
                for (int i = 0; i < n; ++i) v[i] = ToB2(d.points[static_cast<size_t>(i)]);
                polygon.Set(v, n);
                // A larger radius rounds the polygon, while a smaller one leaves Box2D's default
                // skin in place.
                polygon.m_radius = std::max(polygon.m_radius, d.radius);
                def.shape = &polygon;
                break;
            }
            case ShapeDesc::Kind::Edge:
                edge.SetTwoSided(ToB2(d.points[0]), ToB2(d.points[1]));
                def.shape = &edge;
                break;
        }
        def.density = 1;
        def.friction = c->_friction;
        def.restitution = c->_bounciness;
        def.isSensor = c->_isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(c);
        // CreateFixture copies the shape, so the locals of this pass may go. The order of
        // rt.fixtures follows rt.shapes.
        rt.fixtures.push_back(rt.body->CreateFixture(&def));
    }
    if (rt.body->GetType() != b2_staticBody) rt.body->SetAwake(true);
    WakeAround(rt.body);
}

void PhysicsWorld2D::Unbuild(Collider2D* c) {
    ColliderRuntime& rt = *c->_rt;
    // Destroying its own body takes the fixtures along. On a carrier they are removed one by one,
    // because the body and the fixtures of other colliders stay.
    if (rt.ownBody) {
        _world->DestroyBody(rt.ownBody);
    } else if (rt.body) {
        for (b2Fixture* f : rt.fixtures) rt.body->DestroyFixture(f);
    }
    if (rt.carrier && rt.carrier->_rt) rt.carrier->_rt->massDirty = true;
    rt.fixtures.clear();
    rt.body = rt.ownBody = nullptr;
    rt.carrier = nullptr;
    rt.receivers.known = false;
    rt.shapes.clear();
    rt.built = false;
}

// Box2D does not wake sleepers when something is placed among them. This wakes sleeping dynamic
// bodies whose bounds meet the box around all of this body's fixtures, so they react in the next
// step.
void PhysicsWorld2D::WakeAround(b2Body* body) {
    if (!body->IsEnabled() || !body->GetFixtureList()) return;
    b2AABB box;
    bool first = true;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB one;
        f->GetShape()->ComputeAABB(&one, body->GetTransform(), 0);
        if (first)
            box = one, first = false;
        else
            box.Combine(one);
    }
    physics::QueryAABB(*_world, box, [body](b2Fixture* f) {
        b2Body* other = f->GetBody();
        if (other != body && other->GetType() == b2_dynamicBody && !other->IsAwake())
            other->SetAwake(true);
        return true;
    });
}

// ---------------------------------------------------------------- step

void PhysicsWorld2D::Sync() {
    // The order matters: colliders with a carrier measure their frame from its body, so bodies are
    // placed first, and mass comes last because building or removing fixtures marks it dirty.
    for (Rigidbody2D* rb : _bodies) SyncBody(rb);
    for (Collider2D* c : _colliders) SyncCollider(c);
    for (Rigidbody2D* rb : _bodies)
        if (rb->_rt->massDirty) ApplyMass(rb);
}

void PhysicsWorld2D::FixedStep(float dt) {
    // BeforeStep divides by dt, so a zero step must not get that far.
    if (dt <= 0) return;
    Sync();
    // Box2D sweeps either every moving body against still shapes or none; it does so while some
    // body of the world asks for continuous collision, which also sweeps that body against
    // moving ones.
    bool sweep = false;
    for (Rigidbody2D* rb : _bodies) {
        BeforeStep(rb, dt);
        sweep = sweep || (rb->_collisionDetection == CollisionDetectionMode2D::Continuous &&
                          rb->_rt->body->IsEnabled());
    }
    if (_world->GetContinuousPhysics() != sweep) _world->SetContinuousPhysics(sweep);
    // Box2D pairs moved shapes only after solving; pair them now so a teleport or a layer
    // change touches within this step rather than the next.
    const_cast<b2ContactManager&>(_world->GetContactManager()).FindNewContacts();
    // The counts are Box2D's velocity and position iterations: more gives stiffer contacts and
    // stacks at a higher cost.
    _world->Step(dt, 8, 3);
    for (Rigidbody2D* rb : _bodies) AfterStep(rb);
    // Contact callbacks run after all transforms are written and the loops over the bodies have
    // ended, so scripts see the finished step and may remove bodies.
    _contacts.Update();
}

}  // namespace engine
