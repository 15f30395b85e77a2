/*
 * Settles a teddy's delivery from two flags, wolf held and teddy in contact, kept current by
 * pointer and trigger events. A contact beginning with the wolf held goes through GiveToGirl and
 * Arrived to the win. Straying too far with the wolf free, or letting go out of contact, goes
 * through CheckLose and WolfLanded to a reload. Both paths raise _isLose, which the event handlers
 * test before starting either.
 */
#include "levels/Level19/Teddy.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "levels/LevelEnd.h"
#include "levels/LevelScreen.h"
#include "toolkit/MoveTrigger.h"
#include "toolkit/PointerWorldHit.h"

namespace Level19 {

void Teddy::Start() { _startPos = transform()->position(); }

void Teddy::HoldWolf() { _isHoldWolf = true; }

void Teddy::DropWolf() { _isHoldWolf = false; }

void Teddy::OnTriggerExit2D(engine::Collider2D*) { _isTrigger = false; }

void Teddy::OnTriggerEnter2D(engine::Collider2D*) {
    _isTrigger = true;
    // Only a contact that begins while the wolf is held wins; holding the wolf afterwards just
    // sets its flag.
    if (_isLose || !_isHoldWolf) return;
    GiveToGirl();
}

void Teddy::GiveToGirl() {
    // Dragging stops before the tween starts, so the finger and the tween do not both move the
    // teddy.
    if (auto* drag = GetComponent<MoveTrigger>()) drag->SetEnabled(false);
    _isLose = true;
    level_end::BlockInput();
    if (!girl || !pointTeddy) {
        engine::Debug::LogWarning("Teddy " + name() + ": girl or pointTeddy missing");
        Arrived();
        return;
    }
    // The teddy goes under the girl first, because the target below is a local position under her.
    transform()->SetParent(girl->transform(), true);
    TweenControl* tweens = TweenControl::GetInstance();
    tweens->LocalRotateFast(transform(), pointTeddy->eulerAngles(), 0.4f);
    engine::Ref<Teddy> self(this);
    tweens->MoveLocal(transform(), pointTeddy->localPosition(), 0.4f, [self] {
        if (self) self->Arrived();
    });
}

void Teddy::Arrived() {
    level_screen::ShowSprite(boy.get(), boyHappy.get());
    level_screen::ShowSprite(girl.get(), girlHappy.get());
    level_end::ShowStateWithPosition(transform()->position(), true, nullptr, 0, level_end::WinNow,
                                     0.5f);
}

void Teddy::OnDrag(engine::PointerEventData& e) {
    if (_isLose || _isHoldWolf || _isTrigger) return;
    // Measured from the finger, not the teddy: an offset of (0.3, 0.4) is 0.5 and still free,
    // (0.6, 0.8) is 1 and loses.
    if (engine::Vector3::Distance(PointerWorldHit(e), _startPos) < kFreeReach) return;
    CheckLose();
}

void Teddy::OnPointerUp(engine::PointerEventData&) {
    // A release in contact is no loss, even with the wolf free; play goes on.
    if (_isTrigger || _isLose) return;
    CheckLose();
}

void Teddy::CheckLose() {
    // Set here, so a contact after a failed release cannot win as well.
    _isLose = true;
    if (auto* drag = GetComponent<MoveTrigger>()) engine::Destroy(drag);
    if (transPrForTeddy) transform()->SetParent(transPrForTeddy.get(), true);
    level_end::BlockInput();
    if (!wolf) {
        engine::Debug::LogWarning("Teddy " + name() + ": no wolf");
        WolfLanded();
        return;
    }
    // Under the teddy, the wolf's local target stays tied to it. Without pointWolf it lands on the
    // teddy's origin.
    wolf->SetParent(transform(), true);
    const engine::Vector3 to = pointWolf ? pointWolf->localPosition() : engine::Vector3::zero;
    engine::Ref<Teddy> self(this);
    TweenControl::GetInstance()->MoveLocal(wolf.get(), to, 0.3f, [self] {
        if (self) self->WolfLanded();
    });
}

void Teddy::WolfLanded() {
    level_end::ShowState(
        engine::Vector3::zero, false, transform(), 0,
        [] {
            // Undoes the block set in CheckLose before the level loads again.
            level_end::UnblockInput();
            level_end::ReloadNow();
        },
        0);
}

void Teddy::Register(engine::TypeRegistry& r) {
    r.Add<Teddy>("Level19.Teddy")
        .Field("girlHappy", &Teddy::girlHappy)
        .Field("boyHappy", &Teddy::boyHappy)
        .Field("boy", &Teddy::boy)
        .Field("girl", &Teddy::girl)
        .Field("pointTeddy", &Teddy::pointTeddy)
        .Field("pointWolf", &Teddy::pointWolf)
        .Field("wolf", &Teddy::wolf)
        .Field("transPrForTeddy", &Teddy::transPrForTeddy)
        .Method("HoldWolf", &Teddy::HoldWolf)
        .Method("DropWolf", &Teddy::DropWolf);
}

// Passes on the contact without looking at what touched; the response is whatever the event is
// bound to.
void HandTrigger::OnTriggerEnter2D(engine::Collider2D*) { triggerResponse.Invoke(); }

void HandTrigger::Register(engine::TypeRegistry& r) {
    r.Add<HandTrigger>("Level19.HandTrigger")
        .Field("triggerResponse", &HandTrigger::triggerResponse);
}

}  // namespace Level19

void RegisterLevel19Types(engine::TypeRegistry& r) {
    Level19::Teddy::Register(r);
    Level19::HandTrigger::Register(r);
}
