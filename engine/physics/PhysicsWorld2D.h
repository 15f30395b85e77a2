#pragma once
// The per-world 2D simulation: a Box2D world, the bodies and colliders in it, and the fixed step
// that keeps them in line with their transforms. Game code uses Physics2D, Rigidbody2D and the
// colliders; this is their shared back end.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Box2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ShapeSink.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct BodyRuntime {
    class PhysicsWorld2D* physics = nullptr;
    b2Body* body = nullptr;
    // Placement last written to the transform or taken from it; a difference means code moved it.
    Vector2 placedPosition;
    float placedAngle = 0;
    // The transform's rotation when placedAngle was last compared with it; while it stays the
    // same there is no angle to work out.
    Quaternion seenRotation;
    // The transform's world change stamp when the body and it last agreed.
    uint64_t seenStamp = 0;
    bool massDirty = true;
    bool moveToTarget = false;
    Vector2 moveTarget;
    bool rotateToTarget = false;
    float rotateTarget = 0;
    // Held across a step.
    Vector2 heldVelocity;
    float heldAngular = 0;
    Vector2 stepStart;
};

struct ColliderRuntime {
    class PhysicsWorld2D* physics = nullptr;
    std::vector<b2Fixture*> fixtures;
    b2Body* body = nullptr;     // carries the fixtures
    b2Body* ownBody = nullptr;  // a static body of its own when no Rigidbody2D carries it
    Rigidbody2D* carrier = nullptr;
    bool built = false;
    std::vector<ShapeDesc> shapes;
    bool trigger = false;
    int layer = 0;
    float friction = 0;
    float bounciness = 0;
    Vector2 placedPosition;  // of the own body
    float placedAngle = 0;
    // What the shapes were made from: the collider's own values and the map into the frame.
    std::vector<float> inputs;
    ShapeSink::Placement placement;
    float inputExtent = 0;  // bounds every local coordinate and radius the inputs give
    // Transform as of the last sync of a collider without a body; unchanged means nothing to do.
    Vector3 seenPosition, seenScale;
    Vector3 seenMap[3];  // where the local origin and unit axes land
    Quaternion seenRotation;
    bool seen = false;
    // The transform's world change stamp at the last sync: the same stamp and the same inputs
    // mean there is nothing to look at.
    uint64_t seenStamp = 0;
    // Components added to the collider's object when its carrier was last looked for.
    uint32_t carrierAdded = 0;
    ContactReceivers receivers;
};

class PhysicsWorld2D : public b2ContactFilter {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The current world's simulation, made (and hooked into the fixed step) on first use.
    static PhysicsWorld2D& Current();

    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);

    // Brings Box2D in line with transforms, shapes and settings; queries call it first.
    void Sync();
    void FixedStep(float dt);

    b2World& world() { return *_world; }
    const std::vector<Collider2D*>& colliders() const { return _colliders; }
    ContactTracker& contacts() { return _contacts; }
    static Collider2D* ColliderOf(const b2Fixture* f);
    // In the mask, and a trigger only when queries hit triggers.
    bool Queryable(const b2Fixture* f, int layerMask) const;

    bool queriesHitTriggers = true;
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);

private:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    Rigidbody2D* CarrierOf(const Collider2D* c) const;
    void SyncBody(Rigidbody2D* rb);
    void SyncCollider(Collider2D* c);
    void Build(Collider2D* c, Rigidbody2D* carrier, std::vector<ShapeDesc> shapes);
    void Unbuild(Collider2D* c);
    void ApplyMass(Rigidbody2D* rb);
    void BeforeStep(Rigidbody2D* rb, float dt);
    void AfterStep(Rigidbody2D* rb);
    void WakeAround(b2Body* body);

    std::unique_ptr<b2World> _world;
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    std::array<uint32_t, 32> _layerMatrix;
    ContactTracker _contacts;
    std::vector<float> _inputs;  // scratch for SyncCollider
};

}  // namespace engine
