#include "ui/XVKey.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

void XVKey::Start() {
    float seconds = 0;
    if (auto* animator = GetComponent<engine::Animator>()) {
        seconds = animator->GetCurrentAnimatorStateInfo(0).length;
    } else {
        // Nothing to wait for: the mark goes at once rather than staying on screen for good.
        engine::Debug::LogWarning("XVKey on " + name() + ": no animator, removed at once");
    }
    engine::Destroy(gameObject(), seconds);
}

void XVKey::Register(engine::TypeRegistry& r) { r.Add<XVKey>("XVKey"); }
