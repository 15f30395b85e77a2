/*
 * Movement is split between two calls that share the runtime state: FixedUpdate probes the feet to
 * decide whether the body is grounded, and Move uses that answer to steer, crouch and jump through
 * the Rigidbody2D. A jump passes back the other way, as Move sets a flag that makes the next
 * FixedUpdate skip its probe. Landing and crouch events fire on changes of state, not on each
 * step.
 */
#include "engine/anim/CharacterController2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Input of 1 asks for this many units per second.
constexpr float kSpeedPerInput = 10;
}  // namespace

Rigidbody2D* CharacterController2D::Body() {
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    if (!rb)
        Debug::LogError("Physics",
                        "CharacterController2D on '" + DisplayName() + "' needs a Rigidbody2D");
    return rb;
}

// A groundProbe set from code replaces the physics query entirely, so whatIsGround then has no
// effect. Both the feet and the head check come through here.
bool CharacterController2D::Probe(Vector2 point, float radius) {
    if (groundProbe) return groundProbe(point, radius);
    for (Collider2D* c : Physics2D::OverlapCircleAll(point, radius, whatIsGround))
        if (c->gameObject() != gameObject()) return true;
    return false;
}

void CharacterController2D::FixedUpdate() {
    bool wasGrounded = _run->grounded;
    // The jump's force acts in the coming physics step; until then the feet still touch.
    if (_run->jumped) {
        _run->jumped = false;
        _run->grounded = false;
        return;
    }
    Transform* feet = groundCheck ? groundCheck.get() : transform();
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    // A body still rising from its jump has not landed, even while its feet graze the ground.
    bool rising = rb && rb->velocity().y > 0.01f;
    // Grounded starts out false, so a body placed on ground also raises OnLandEvent at its first
    // successful probe.
    _run->grounded = !rising && Probe(feet->position(), groundedRadius);
    if (_run->grounded && !wasGrounded) OnLandEvent.Invoke();
}

void CharacterController2D::Move(float move, bool crouch, bool jump) {
    Rigidbody2D* rb = Body();
    if (!rb) return;
    Runtime& run = *_run;
    // Stays down while something is overhead.
    if (!crouch && run.crouching) {
        Transform* head = ceilingCheck ? ceilingCheck.get() : nullptr;
        if (head && Probe(head->position(), ceilingRadius)) crouch = true;
    }
    // In the air without airControl this whole block is skipped: speed, facing, crouch state and
    // the crouch collider stay as they were.
    if (run.grounded || airControl) {
        if (crouch) {
            if (!run.crouching) {
                run.crouching = true;
                OnCrouchEvent.Invoke(true);
            }
            move *= crouchSpeed;
            if (Behaviour* c = crouchDisableCollider.get()) c->SetEnabled(false);
        } else {
            if (Behaviour* c = crouchDisableCollider.get()) c->SetEnabled(true);
            if (run.crouching) {
                run.crouching = false;
                OnCrouchEvent.Invoke(false);
            }
        }
        Vector2 v = rb->velocity();
        // Crouching has already scaled move, so an input of 0.5 at crouchSpeed 0.36 becomes 0.18
        // and asks for 1.8 units per second.
        Vector2 target{move * kSpeedPerInput, v.y};
        // smoothVelocity is SmoothDamp's running state and must persist between calls for the
        // easing to be continuous.
        Vector2 smoothed = Vector2::SmoothDamp(v, target, run.smoothVelocity, movementSmoothing,
                                               Mathf::Infinity, Time::fixedDeltaTime());
        // The vertical speed is written back unchanged, which leaves falling and jumping to the
        // physics.
        rb->SetVelocity({smoothed.x, v.y});
        // A move of zero matches neither test, so a body at rest keeps its facing.
        if ((move > 0 && !run.facingRight) || (move < 0 && run.facingRight)) Flip();
    }
    if (run.grounded && jump) {
        // Cleared at once, so a second Move before the next probe cannot add the force again.
        run.grounded = false;
        run.jumped = true;
        rb->AddForce({0, jumpForce});
    }
}

// Mirrors through the sign of the local x scale, which turns child objects too and keeps the
// scale's size. The flag and the sign must change together.
void CharacterController2D::Flip() {
    _run->facingRight = !_run->facingRight;
    Vector3 s = transform()->localScale();
    s.x = -s.x;
    transform()->SetLocalScale(s);
}

// groundProbe is a function and is not registered here; it can only be set from code.
void CharacterController2D::Register(TypeRegistry& r) {
    r.Add<CharacterController2D>("CharacterController2D")
        .Field("jumpForce", &CharacterController2D::jumpForce)
        .Field("crouchSpeed", &CharacterController2D::crouchSpeed)
        .Field("movementSmoothing", &CharacterController2D::movementSmoothing)
        .Field("airControl", &CharacterController2D::airControl)
        .Field("whatIsGround", &CharacterController2D::whatIsGround)
        .Field("groundCheck", &CharacterController2D::groundCheck)
        .Field("ceilingCheck", &CharacterController2D::ceilingCheck)
        .Field("groundedRadius", &CharacterController2D::groundedRadius)
        .Field("ceilingRadius", &CharacterController2D::ceilingRadius)
        .Field("crouchDisableCollider", &CharacterController2D::crouchDisableCollider)
        .Field("OnLandEvent", &CharacterController2D::OnLandEvent)
        .Field("OnCrouchEvent", &CharacterController2D::OnCrouchEvent);
}

}  // namespace engine
