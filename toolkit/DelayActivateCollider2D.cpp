/*
 * Switches colliders or a behaviour on through five scripts that work independently.
 * DelayActivateCollider2D and DelayActiveBehaviour switch their target off in Awake and on again
 * after a delay that begins in Start. ActiveCollider and ActiveCollider2D only do the second half,
 * so their targets must already be off for the delay to matter. EnableBoxCollider acts in Start
 * without a delay.
 */
#include "toolkit/DelayActivateCollider2D.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"

namespace {

engine::Collider2D* OwnCollider(engine::Component* c) {
    auto* col = c->GetComponent<engine::Collider2D>();
    if (!col) engine::Debug::LogWarning(c->name() + ": no 2D collider to switch");
    return col;
}

}  // namespace

void DelayActivateCollider2D::Awake() {
    if (engine::Collider2D* c = OwnCollider(this)) c->SetEnabled(false);
}

// The string must match the method name given in Register, since the call is made by name.
void DelayActivateCollider2D::Start() { Invoke("ActiveCollider2D", 0.02f); }

void DelayActivateCollider2D::ActiveCollider2D() {
    // The collider is looked up again instead of being kept from Awake, so one removed in between
    // is only logged.
    if (engine::Collider2D* c = OwnCollider(this)) c->SetEnabled(true);
}

void DelayActivateCollider2D::Register(engine::TypeRegistry& r) {
    r.Add<DelayActivateCollider2D>("DelayActivateCollider2D")
        .Method("ActiveCollider2D", &DelayActivateCollider2D::ActiveCollider2D);
}

void DelayActiveBehaviour::Awake() {
    if (behaviour) {
        behaviour->SetEnabled(false);
    } else {
        // Only a warning: Start still sets up the delay, and its callback then finds nothing to
        // enable.
        engine::Debug::LogWarning(name() + ": no behaviour to switch on");
    }
}

void DelayActiveBehaviour::Start() {
    // The callback holds its own Ref and not the script, and tests it in case the behaviour is
    // destroyed during the delay.
    engine::Ref<engine::Behaviour> target = behaviour;
    TweenControl::GetInstance()->DelayCall(transform(), delayTime, [target] {
        if (target) target->SetEnabled(true);
    });
}

void DelayActiveBehaviour::Register(engine::TypeRegistry& r) {
    r.Add<DelayActiveBehaviour>("DelayActiveBehaviour")
        .Field("delayTime", &DelayActiveBehaviour::delayTime)
        .Field("behaviour", &DelayActiveBehaviour::behaviour);
}

void ActiveCollider::Start() {
    engine::Ref<engine::Collider2D> col = OwnCollider(this);
    if (!col) return;
    TweenControl::GetInstance()->DelayCall(transform(), 0.5f, [col] {
        if (col) col->SetEnabled(true);
    });
}

void ActiveCollider::Register(engine::TypeRegistry& r) { r.Add<ActiveCollider>("ActiveCollider"); }

void ActiveCollider2D::Start() {
    // The list is copied, so later changes to collider2s do not reach the callback; an entry that
    // is gone by then is skipped and the others are still enabled.
    auto cols = collider2s;
    TweenControl::GetInstance()->DelayCall(transform(), 0.5f, [cols] {
        for (const auto& c : cols)
            if (c) c->SetEnabled(true);
    });
}

void ActiveCollider2D::Register(engine::TypeRegistry& r) {
    r.Add<ActiveCollider2D>("ActiveCollider2D").Field("collider2s", &ActiveCollider2D::collider2s);
}

void EnableBoxCollider::Start() {
    if (auto* box = GetComponent<engine::BoxCollider2D>()) {
        box->SetEnabled(true);
    } else {
        engine::Debug::LogWarning(name() + ": no box collider to switch on");
    }
}

void EnableBoxCollider::Register(engine::TypeRegistry& r) {
    r.Add<EnableBoxCollider>("EnableBoxCollider");
}
