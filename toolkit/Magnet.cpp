/*
 * Plays the closing sequence of a level once a magnet is let go while it touches its trigger
 * target. The trigger events only record a flag and the touched object. The release reads both and
 * starts a chain in which each stage launches the next from a tween or delay callback: flight,
 * pause, blades, end of level. From release to Finish this takes about 0.7 + 0.5 + 0.7 = 1.9
 * seconds.
 */
#include "toolkit/Magnet.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "shell/GameManager.h"
#include "shell/LevelCommon.h"

void Magnet::OnTriggerEnter2D(engine::Collider2D* other) {
    _isTrigger = true;
    // A null collider still counts as a touch: the flag is set and the release goes ahead with
    // nothing to destroy.
    _red = other ? other->gameObject() : nullptr;
}

// _red may stay set here, because OnPointerUp tests the flag before it looks at _red.
void Magnet::OnTriggerExit2D(engine::Collider2D*) { _isTrigger = false; }

void Magnet::OnPointerUp(engine::PointerEventData&) {
    if (!_isTrigger) return;
    if (GameManager::Instance) GameManager::Instance->BlockUI();
    if (auto* image = GetComponent<engine::Image>()) {
        image->SetSprite(namcham.get());
        image->SetNativeSize();
    } else {
        engine::Debug::LogWarning("Magnet " + name() + ": no image for the magnet sprite");
    }
    if (_red) engine::Destroy(_red.get());
    if (transPr) transform()->SetParent(transPr.get(), true);
    if (!pointNamChamNeedMove) {
        engine::Debug::LogWarning("Magnet " + name() + ": no point to move to");
        return;
    }
    // The callback can fire after this object is destroyed, so it holds a Ref and tests it instead
    // of capturing a raw this.
    engine::Ref<Magnet> self(this);
    TweenControl::GetInstance()->Move(
        transform(), pointNamChamNeedMove->position(), 0.7f,
        [self] {
            if (self) self->Arrived();
        },
        EaseType::Linear);
}

void Magnet::Arrived() {
    if (set) set->SetActive(true);
    engine::Ref<Magnet> self(this);
    TweenControl::GetInstance()->DelayCall(transform(), 0.5f, [self] {
        if (!self) return;
        self->AttachBlade(self->guomLeft.get(), self->guomLeftInNamCham.get());
        self->AttachBlade(self->guomRight.get(), self->guomRightInNamCham.get());
        // Matches the 0.7 seconds of the tweens in AttachBlade, so that Finish does not cut them
        // short; change both together.
        TweenControl::GetInstance()->DelayCall(self->transform(), 0.7f, [self] {
            if (self) self->Finish();
        });
    });
}

// A missing piece skips only this blade. The delays in Arrived do not depend on it, so the
// sequence still reaches Finish.
void Magnet::AttachBlade(engine::RectTransform* blade, engine::RectTransform* place) {
    if (!blade || !place) {
        engine::Debug::LogWarning("Magnet " + name() + ": a blade or its place is missing");
        return;
    }
    blade->SetParent(transform(), true);
    TweenControl* tc = TweenControl::GetInstance();
    tc->LocalRotateFast(blade, place->eulerAngles(), 0.7f, nullptr, EaseType::Linear);
    tc->MoveLocal(blade, place->position(), 0.7f, nullptr, EaseType::Linear);
}

void Magnet::Finish() {
    if (set) set->SetActive(false);
    changeSprite.Invoke();
    engine::Debug::Log("Winner");
    if (!LevelCommon::levelCommon) {
        engine::Debug::LogWarning("No LevelCommon to end the level");
        return;
    }
    LevelCommon::levelCommon->ShowState(
        engine::Vector3::zero, true, nullptr, 0,
        [] {
            // Looked up when the callback runs, since the manager may be gone by the time the
            // state has been shown.
            if (GameManager::Instance) GameManager::Instance->Win();
        },
        0);
}

void Magnet::Register(engine::TypeRegistry& r) {
    r.Add<Magnet>("Magnet")
        .Field("namcham", &Magnet::namcham)
        .Field("pointNamChamNeedMove", &Magnet::pointNamChamNeedMove)
        .Field("set", &Magnet::set)
        .Field("guomLeft", &Magnet::guomLeft)
        .Field("guomRight", &Magnet::guomRight)
        .Field("guomRightInNamCham", &Magnet::guomRightInNamCham)
        .Field("guomLeftInNamCham", &Magnet::guomLeftInNamCham)
        .Field("transPr", &Magnet::transPr)
        .Field("changeSprite", &Magnet::changeSprite);
}
