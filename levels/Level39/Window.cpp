/*
 * Turns contacts and releases into the end of the level. A first contact of the right object
 * latches, blocks input and ends the drag, then builds one tween sequence whose completion shows
 * the win. Releasing a wrong object shows the loss at once, at the pointer. GamePlay::Win is a
 * separate way to win, with a latch of its own.
 */
#include "levels/Level39/Window.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "levels/LevelEnd.h"
#include "toolkit/MObject.h"
#include "toolkit/MoveTrigger.h"
#include "toolkit/PointerWorldHit.h"

namespace Level39 {

namespace {
constexpr float kDropSeconds = 0.2f;
// The stone comes to rest this far (world units) below the crack's centre.
constexpr float kRestBelowCrack = 0.05f;
constexpr float kCrackSeconds = 1.0f;
constexpr float kShakeSeconds = 1.0f;
const engine::Vector3 kShakeStrength{8, 8, 0};
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 90;
constexpr float kWinDelay = 1.0f;
}  // namespace

void TextWindowInteraction::OnTriggerEnter2D(engine::Collider2D* other) {
    // The latch is set before any other work, since the object may touch more colliders while it
    // slides and each would start another sequence.
    if (isTriggered) return;
    isTriggered = true;
    level_end::BlockInput();

    // The drag ends here, whichever component carried it.
    if (auto* drag = GetComponent<MoveTrigger>()) engine::Destroy(drag);
    if (auto* drag = GetComponent<MObject>()) drag->SetEnabled(false);

    // The crack is optional: without it the object settles where it already is, and the win still
    // follows.
    engine::Ref<engine::CanvasGroup> glass(crack.get());
    engine::Vector3 rest = transform()->position();
    if (glass) {
        glass->gameObject()->SetActive(true);
        // Alpha goes to zero as the object is switched on, so the crack fades in from nothing
        // instead of popping up whole.
        glass->SetAlpha(0);
        rest = glass->transform()->position() - engine::Vector3(0, kRestBelowCrack, 0);
    }

    engine::Sequence seq = engine::Tweens::Sequence();
    // The joined tweens start together with this move, so the sequence lasts as long as its
    // longest part: the drop takes 0.2 s, but a crack or a shake stretches it to 1 s before the
    // win shows.
    seq.Append(
        engine::Tweens::Move(transform(), rest, kDropSeconds).SetEase(engine::Ease::OutElastic));
    if (glass) {
        // Both callbacks test the reference, as the glass may be destroyed during the fade; the
        // getter then answers the end value.
        seq.Join(engine::Tweens::To([glass] { return glass ? glass->alpha() : 1.0f; },
                                    [glass](float a) {
                                        if (glass) glass->SetAlpha(a);
                                    },
                                    1.0f, kCrackSeconds)
                     .SetTarget(glass.get()));
    }
    engine::GameObject* hit = other ? other->gameObject() : nullptr;
    if (hit) {
        seq.Join(engine::Tweens::ShakePosition(hit->transform(), kShakeSeconds, kShakeStrength,
                                               kShakeVibrato, kShakeRandomness, true));
    }
    engine::Ref<TextWindowInteraction> self(this);
    seq.SetTarget(transform());
    seq.OnComplete([self] {
        if (self) level_end::DisplayWin(self->levelEndedDisplay.get(), self->transform());
    });
}

void TextWindowInteraction::Register(engine::TypeRegistry& r) {
    r.Add<TextWindowInteraction>("Level39.TextWindowInteraction")
        .Field("levelEndedDisplay", &TextWindowInteraction::levelEndedDisplay)
        .Field("crack", &TextWindowInteraction::crack)
        .Field("isTriggered", &TextWindowInteraction::isTriggered);
}

void DisplayFailAnswer::OnPointerDown(engine::PointerEventData&) {}

void DisplayFailAnswer::OnPointerUp(engine::PointerEventData& e) {
    level_end::DisplayLose(endedLevel.get(), nullptr, PointerWorldHit(e));
}

void DisplayFailAnswer::Register(engine::TypeRegistry& r) {
    r.Add<DisplayFailAnswer>("Level39.DisplayFailAnswer")
        .Field("endedLevel", &DisplayFailAnswer::endedLevel);
}

void GamePlay::Win() {
    // Repeated calls stop here, so the win is asked for once per script.
    if (_isWin) return;
    _isWin = true;
    level_end::Win(stoneTextObj ? stoneTextObj->transform() : nullptr, kWinDelay);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level39.GamePlay")
        .Field("stoneTextObj", &GamePlay::stoneTextObj)
        .Method("Win", &GamePlay::Win);
}

}  // namespace Level39

void RegisterLevel39Types(engine::TypeRegistry& r) {
    Level39::TextWindowInteraction::Register(r);
    Level39::DisplayFailAnswer::Register(r);
    Level39::GamePlay::Register(r);
}
