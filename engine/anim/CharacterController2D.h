#pragma once
// Platformer movement for a body with a Rigidbody2D: run with smoothing, crouch under low
// ceilings, jump from the ground, turn to face the way it moves. Call Move once per fixed step.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/BoundEvent.h"
#include "engine/render/RuntimeState.h"

namespace engine {

class Rigidbody2D;
class TypeRegistry;

class CharacterController2D : public Behaviour {
public:
    // Upward force of a jump, applied over one fixed step.
    float jumpForce = 400;
    // Share of the speed kept while crouching.
    float crouchSpeed = 0.36f;
    // Seconds the horizontal speed takes to settle on the target.
    float movementSmoothing = 0.05f;
    // Steering while in the air.
    bool airControl = false;
    // Layers that count as ground.
    int whatIsGround = -1;
    // Points checked for ground below and ceiling above; the object's own position when unset.
    Ref<Transform> groundCheck;
    Ref<Transform> ceilingCheck;
    float groundedRadius = 0.2f;
    float ceilingRadius = 0.2f;
    // Switched off while crouching (a standing-height collider).
    Ref<Behaviour> crouchDisableCollider;

    // When the body comes down on ground.
    BoundEvent OnLandEvent;
    // When crouching starts (true) and ends (false).
    BoundEventOf<bool> OnCrouchEvent;

    // Is there ground (or ceiling) within `radius` of the point? The default asks the physics
    // layer for colliders on `whatIsGround` other than the body's own.
    std::function<bool(Vector2 point, float radius)> groundProbe;

    // `move` is the horizontal input scaled by run speed and the fixed step (-1..1 × speed).
    void Move(float move, bool crouch, bool jump);

    bool grounded() const { return _run->grounded; }
    bool facingRight() const { return _run->facingRight; }
    bool crouching() const { return _run->crouching; }

    static void Register(TypeRegistry& r);

protected:
    void FixedUpdate() override;

private:
    struct Runtime {
        bool grounded = false;
        bool facingRight = true;
        bool crouching = false;
        bool jumped = false;  // a jump force waits for the physics step
        Vector2 smoothVelocity;
    };
    Rigidbody2D* Body();
    bool Probe(Vector2 point, float radius);
    void Flip();

    RuntimeState<Runtime> _run;
};

}  // namespace engine
