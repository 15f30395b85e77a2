/*
 * Runs a drag puzzle in which a trigger contact wins the level. MoveAndReturnToStartPosition lets
 * an object follow the pointer and sends it home on release. Cloud and Ring report their contacts
 * to GamePlay::Win, which lets only the first through and plays the ending as a coroutine. That
 * ending uses ScaleInAndOut for the pulsing light.
 */
#include "levels/Level11/Level11.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "levels/LevelEnd.h"
#include "toolkit/MObject.h"

namespace Level11 {

// MoveAndReturnToStartPosition ----------------------------------------------------------------

void MoveAndReturnToStartPosition::Start() {
    // Both the flag and the position are registered fields, so a home set in the level data is
    // kept instead of being overwritten here.
    if (hasSetInitialPosition) return;
    initialPosition = transform()->position();
    hasSetInitialPosition = true;
}

engine::Vector2 MoveAndReturnToStartPosition::PointerWorld(
    const engine::PointerEventData& e) const {
    engine::Camera* camera = engine::Camera::main();
    // With no main camera, the raw pointer position stands in for the world position.
    if (!camera) return e.position;
    const engine::Vector3 w = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    return {w.x, w.y};
}

void MoveAndReturnToStartPosition::OnPointerDown(engine::PointerEventData& e) {
    // A tween still carrying the object home would move it away from the grab offset measured
    // next.
    engine::Tweens::Kill(transform());
    const engine::Vector3 at = transform()->position();
    // Keeps the grabbed spot under the pointer: an object at (2, 1) pressed at (2.5, 1) stores
    // (0.5, 0), and a drag to (4, 3) then aims at (3.5, 3).
    objectToMouseVector = PointerWorld(e) - engine::Vector2(at.x, at.y);
}

void MoveAndReturnToStartPosition::OnDrag(engine::PointerEventData& e) {
    engine::Tweens::Kill(transform());
    const engine::Vector2 to = PointerWorld(e) - objectToMouseVector;
    // Each drag event replaces the last tween with a fresh one. The target's z is 0; only the way
    // home brings back the initial z.
    engine::Tweens::Move(transform(), {to.x, to.y, 0}, kFollowTime);
}

void MoveAndReturnToStartPosition::OnPointerUp(engine::PointerEventData&) {
    engine::Tweens::Kill(transform());
    // The duration is read as a speed: the way home always runs at the same pace.
    engine::Tweens::Move(transform(), initialPosition, kReturnSpeed).SetSpeedBased();
}

void MoveAndReturnToStartPosition::Register(engine::TypeRegistry& r) {
    r.Add<MoveAndReturnToStartPosition>("Level11.MoveAndReturnToStartPosition")
        .Field("initialPosition", &MoveAndReturnToStartPosition::initialPosition)
        .Field("objectToMouseVector", &MoveAndReturnToStartPosition::objectToMouseVector)
        .Field("hasSetInitialPosition", &MoveAndReturnToStartPosition::hasSetInitialPosition);
}

// ScaleInAndOut -------------------------------------------------------------------------------

void ScaleInAndOut::Awake() { _baseScale = transform()->localScale(); }

void ScaleInAndOut::Start() { PlayAnim(); }

void ScaleInAndOut::PlayAnim() {
    // Two pulses on one object would fight over its scale for ever.
    _pulse.Kill();
    // Back to the size recorded in Awake, so a restart in the middle of a beat does not take the
    // current size as its start.
    transform()->SetLocalScale(_baseScale);
    // Endless and back and forth: one kHalfBeat to swell and another to shrink, so a full pulse
    // takes twice kHalfBeat.
    _pulse = engine::Tweens::Scale(transform(), _baseScale * kScale, kHalfBeat)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

bool ScaleInAndOut::IsPulsing() const { return _pulse.IsActive(); }

void ScaleInAndOut::Register(engine::TypeRegistry& r) {
    r.Add<ScaleInAndOut>("Level11.ScaleInAndOut").Method("PlayAnim", &ScaleInAndOut::PlayAnim);
}

// GamePlay ------------------------------------------------------------------------------------

void GamePlay::Win() {
    // Several clouds and rings may report a contact; only the first starts the ending.
    if (isWin) return;
    isWin = true;
    StartCoroutine(WinRoutine());
}

engine::Routine GamePlay::WinRoutine() {
    level_end::BlockInput();
    if (lighting) {
        // Activated before PlayAnim, which needs the base scale that Awake records.
        lighting->gameObject()->SetActive(true);
        lighting->PlayAnim();
    }
    co_await engine::WaitForSeconds(0.75f);
    // The picture changes 0.75 seconds into the ending, and the hearts start at 1.25.
    if (boy && happyBoyImage) boy->SetSprite(happyBoyImage.get());
    co_await engine::WaitForSeconds(0.5f);
    if (heartParticle) heartParticle->Play();
    // The callback holds its own handle instead of reaching through this object, and checks it
    // again when it runs.
    engine::Ref<engine::ParticleSystem> hearts = heartParticle;
    level_end::ShowState(
        engine::Vector3::zero, true, nullptr, 0.2f,
        [hearts] {
            if (hearts) hearts->Stop();
            level_end::WinNow();
        },
        0);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level11.GamePlay")
        .Field("heartParticle", &GamePlay::heartParticle)
        .Field("boy", &GamePlay::boy)
        .Field("happyBoyImage", &GamePlay::happyBoyImage)
        .Field("lighting", &GamePlay::lighting)
        .Field("isWin", &GamePlay::isWin)
        .Method("Win", &GamePlay::Win);
}

// Cloud and Ring ------------------------------------------------------------------------------

namespace {
// Stops the current movement before disabling the drag, so that the object rests where the contact
// happened.
void Freeze(MObject* drag) {
    if (!drag) return;
    drag->StopMoving();
    drag->SetEnabled(false);
}
}  // namespace

void Cloud::OnTriggerEnter2D(engine::Collider2D* other) {
    if (hasTriggered) return;
    // Set before anything else, so later contacts of this cloud do nothing, even when no gamePlay
    // is set.
    hasTriggered = true;
    Freeze(GetComponent<MObject>());
    // A party without a drag of its own has nothing to stop; the meeting still counts.
    if (other) Freeze(other->gameObject()->GetComponent<MObject>());
    if (gamePlay) {
        gamePlay->Win();
    } else {
        engine::Debug::LogWarning("Level11 cloud " + name() + ": no gamePlay");
    }
}

void Cloud::Register(engine::TypeRegistry& r) {
    r.Add<Cloud>("Level11.Cloud")
        .Field("gamePlay", &Cloud::gamePlay)
        .Field("hasTriggered", &Cloud::hasTriggered);
}

// A ring keeps no flag of its own: repeated contacts reach Win again and are dropped there by
// isWin.
void Ring::OnTriggerEnter2D(engine::Collider2D*) {
    if (gamePlay) {
        gamePlay->Win();
    } else {
        engine::Debug::LogWarning("Level11 ring " + name() + ": no gamePlay");
    }
}

void Ring::Register(engine::TypeRegistry& r) {
    r.Add<Ring>("Level11.Ring").Field("gamePlay", &Ring::gamePlay);
}

}  // namespace Level11

void RegisterLevel11Types(engine::TypeRegistry& r) {
    Level11::MoveAndReturnToStartPosition::Register(r);
    Level11::ScaleInAndOut::Register(r);
    Level11::GamePlay::Register(r);
    Level11::Cloud::Register(r);
    Level11::Ring::Register(r);
}
