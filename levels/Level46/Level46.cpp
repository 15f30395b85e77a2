/*
 * Plays a scene in which a guard walks to and fro, a laptop is dragged until it changes, and a
 * hammer is thrown at the guard. Lapt counts drags and ends by setting the guard's IsChangeLapt;
 * GamePlay waits for a phone pose and slides the hammer out. Hamer::MoveToCop reads IsChangeLapt
 * when the throw lands, and so picks between Lightning with a win and the shield with a reload.
 * Tweens are filed under the transform they move, which is how the throw can halt the guard.
 * Callbacks that use a script hold a Ref to it and test it first, since the script may be gone by
 * then.
 */
#include "levels/Level46/Level46.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"
#include "toolkit/PhonePose.h"

namespace Level46 {

// Cop --------------------------------------------------------------------------------------

void Cop::Start() { startPos = transform()->position(); }

// The round is a chain of nested callbacks: 2 seconds out, 1 second of rest and 2 seconds back, so
// IsCanMove returns after about 5 seconds. If the chain is paused midway the last callback does
// not come, and IsCanMove stays false until CanMove flips it.
void Cop::MoveToPoint() {
    if (!IsCanMove || !point) return;
    IsCanMove = false;
    engine::Ref<Cop> self(this);
    auto* tweens = TweenControl::GetInstance();
    tweens->Move(transform(), point->position(), kWalkSeconds, [self, tweens] {
        if (!self) return;
        // The rest is filed under the guard's own transform, so whatever pauses his walk pauses
        // this delay as well.
        tweens->DelayCall(self->transform(), kRestSeconds, [self, tweens] {
            if (!self) return;
            tweens->Move(self->transform(), self->startPos, kWalkSeconds, [self] {
                if (self) self->IsCanMove = true;
            });
        });
    });
}

void Cop::StopMove() {
    TweenControl::GetInstance()->PauseTween(transform());
    TweenControl::GetInstance()->PauseTweener(transform());
}

// A toggle, so a second call undoes the first.
void Cop::ActiveAndUnActiveShield() {
    if (shield) shield->SetActive(!shield->activeSelf());
}

void Cop::Register(engine::TypeRegistry& r) {
    r.Add<Cop>("Level46.Cop")
        .Field("point", &Cop::point)
        .Field("shield", &Cop::shield)
        .Method("MoveToPoint", &Cop::MoveToPoint)
        .Method("StopMove", &Cop::StopMove)
        .Method("CanMove", &Cop::CanMove)
        .Method("ChangeLapt", &Cop::ChangeLapt)
        .Method("ActiveAndUnActiveShield", &Cop::ActiveAndUnActiveShield);
}

// Lapt -------------------------------------------------------------------------------------

// Pressed here, so that the release comes back here too.
void Lapt::OnPointerDown(engine::PointerEventData&) {}

void Lapt::OnDrag(engine::PointerEventData&) {
    if ((cop && cop->IsChangeLapt) || !isCanLapt) return;
    isCanLapt = false;
    --countDragLapt;
    if (countDragLapt <= 0) {
        if (backgr) backgr->SetActive(true);
        if (auto* image = GetComponent<engine::Image>()) {
            // The sprite goes in before the resize, because the native size is taken from the
            // sprite that is set at that moment.
            image->SetSprite(whiteLapt.get());
            image->SetNativeSize();
        }
        // This raises the flag tested at the top, so further drags are ignored once the laptop has
        // changed.
        if (cop) cop->ChangeLapt();
        return;
    }
    const engine::Vector3 at = transform()->position();
    TweenControl::GetInstance()->Move(transform(), {at.x, at.y - kNudge, at.z}, kNudgeSeconds);
}

void Lapt::OnPointerUp(engine::PointerEventData&) { isCanLapt = true; }

void Lapt::Register(engine::TypeRegistry& r) {
    r.Add<Lapt>("Level46.Lapt")
        .Field("whiteLapt", &Lapt::whiteLapt)
        .Field("cop", &Lapt::cop)
        .Field("backgr", &Lapt::backgr)
        .Field("countDragLapt", &Lapt::countDragLapt)
        .Method("ChangeIsCanLapt", &Lapt::ChangeIsCanLapt);
}

// GamePlay ---------------------------------------------------------------------------------

void GamePlay::Update() {
    // The pose is read only when the hammer is still waiting and nap is missing or inactive.
    if (!isCanHamer || !hamer || (nap && nap->activeSelf())) return;
    if (!phone_pose::Is(EnumAccention::TurnedFaceDown, phone_pose::Reading())) return;
    // Cleared before the slide starts, since the pose usually lasts many frames and each would
    // otherwise start another tween.
    isCanHamer = false;
    hamer->SetActive(true);
    engine::Transform* t = hamer->transform();
    const engine::Vector3 at = t->position();
    // Only the height is kept: a hammer at (3, 2, 5) slides to (0, 2, 0).
    TweenControl::GetInstance()->Move(t, {0, at.y, 0}, kSlideSeconds);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level46.GamePlay")
        .Field("nap", &GamePlay::nap)
        .Field("hamer", &GamePlay::hamer);
}

// Hamer ------------------------------------------------------------------------------------

void Hamer::SetPosition() {
    if (pointHamer) transform()->SetPosition(pointHamer->position());
}

void Hamer::MoveToCop() {
    if (isSent) return;
    isSent = true;
    level_end::BlockInput();
    // OnTriggerEnter2D may have hidden the hammer, so it is switched on again before the throw.
    gameObject()->SetActive(true);
    auto* tweens = TweenControl::GetInstance();
    // The guard stands still: his walk as well as his rest.
    if (rectCop) {
        tweens->PauseTween(rectCop.get());
        tweens->PauseTweener(rectCop.get());
    }
    // The slide out of the crate gives way to the throw.
    tweens->KillTweener(transform(), false);
    tweens->LocalRotateFast(transform(), {0, 0, -90}, kThrowSeconds);
    // Without a target the hammer moves to where it already is, so the tween still carries the
    // callback that decides the ending.
    const engine::Vector3 to =
        pointHamerInCop ? pointHamerInCop->position() : transform()->position();
    engine::Ref<Hamer> self(this);
    tweens->Move(transform(), to, kThrowSeconds, [self] {
        if (!self) return;
        // Decided on landing, not at the tap that sent the hammer.
        if (self->cop && self->cop->IsChangeLapt) {
            self->Lightning();
            return;
        }
        if (self->cop) self->cop->ActiveAndUnActiveShield();
        level_end::ShowState(engine::Vector3::zero, false, nullptr, 0, level_end::ReloadNow, 0);
    });
}

void Hamer::Lightning() {
    if (!lightning) return;
    lightning->SetActive(true);
    engine::Transform* t = lightning->transform();
    const engine::Vector3 at = t->position();
    // The flash stands 0.3 to the right of the guard and keeps its own height and depth: a guard
    // at x 1.2 puts it at 1.5. Without a guard it shifts 0.3 from its own place.
    const float x = (cop ? cop->transform()->position().x : at.x) + 0.3f;
    t->SetPosition({x, at.y, at.z});
    const engine::Vector3 s = t->localScale();
    engine::Ref<Hamer> self(this);
    // Only the y scale changes, through 2, 1 and 2 at half a second each, so the win comes 1.5
    // seconds after the flash appears.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::Scale(t, engine::Vector3{s.x, 2, s.z}, kFlashSeconds))
        .Append(engine::Tweens::Scale(t, engine::Vector3{s.x, 1, s.z}, kFlashSeconds))
        .Append(engine::Tweens::Scale(t, engine::Vector3{s.x, 2, s.z}, kFlashSeconds))
        .OnComplete([self] {
            if (!self) return;
            level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
        });
}

// The collider is not examined, so any trigger contact shows the exit button. The hammer then
// hides itself unless ChangeHamerNow was called earlier.
void Hamer::OnTriggerEnter2D(engine::Collider2D*) {
    if (btnExit) btnExit->SetActive(true);
    if (!isHamerNow) gameObject()->SetActive(false);
}

void Hamer::Register(engine::TypeRegistry& r) {
    r.Add<Hamer>("Level46.Hamer")
        .Field("rectCop", &Hamer::rectCop)
        .Field("cop", &Hamer::cop)
        .Field("lightning", &Hamer::lightning)
        .Field("pointHamer", &Hamer::pointHamer)
        .Field("btnExit", &Hamer::btnExit)
        .Field("pointHamerInCop", &Hamer::pointHamerInCop)
        .Method("ChangeHamerNow", &Hamer::ChangeHamerNow)
        .Method("SetPosition", &Hamer::SetPosition)
        .Method("MoveToCop", &Hamer::MoveToCop);
}

// Patrol -----------------------------------------------------------------------------------

void Patrol::Update() {
    // Time does not add up while stopped, because the return comes before the timer is advanced.
    if (isStopped) return;
    _timer += engine::Time::deltaTime();
    if (_timer < interval) return;
    // The timer restarts from zero and drops the overshoot: with an interval of 1 and frames of
    // 0.4 seconds, beats come at 1.2 and 2.4. An interval of zero or less raises a beat every
    // frame.
    _timer = 0;
    onBeat.Invoke();
}

void Patrol::Register(engine::TypeRegistry& r) {
    r.Add<Patrol>("Level46.Patrol")
        .Field("interval", &Patrol::interval)
        .Field("onBeat", &Patrol::onBeat)
        .Method("Stop", &Patrol::Stop);
}

}  // namespace Level46

void RegisterLevel46Types(engine::TypeRegistry& r) {
    Level46::Cop::Register(r);
    Level46::Lapt::Register(r);
    Level46::GamePlay::Register(r);
    Level46::Hamer::Register(r);
    Level46::Patrol::Register(r);
}
