/*
 * Offers several endings and lets only the first count: the ball landing in the basket or on the
 * ground, the ball caught in flight, and the arrow's hit all have to claim GamePlay::TryEnd. Fire
 * reads the basket's zoom, picks the target and starts a jump whose completion calls Landed; a
 * click before that kills the jump and wins instead. Ro holds the landing spot of a miss at a
 * fixed offset from the basket. The arrow runs on its own, waiting while onBown is set.
 */
#include "levels/Level23/Level23.h"

#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "levels/LevelEnd.h"
#include "toolkit/ZoomImage.h"

namespace Level23 {

bool GamePlay::TryEnd() {
    // isWin marks that the level has ended, not how: a ball that falls short claims it too, and
    // the arrow can no longer win after that.
    if (isWin) return false;
    isWin = true;
    return true;
}

void GamePlay::Win(engine::Transform* transformParam) {
    if (!TryEnd()) return;
    level_end::Win(transformParam, 0.25f, 0);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level23.GamePlay")
        .Field("isWin", &GamePlay::isWin)
        .Method("Win", &GamePlay::Win);
}

void Ro::Start() {
    if (!losePositionTrans) return;
    const engine::Vector3 here = transform()->position();
    const engine::Vector3 there = losePositionTrans->position();
    // The offset is taken in world space: a basket at (1, 2) and a spot at (3, 1) give (2, -1).
    // Once the basket has moved to (4, 2), restoring puts the spot at (6, 1).
    fromHereToLosePosition = {there.x - here.x, there.y - here.y};
    isSet = true;
}

void Ro::RestoreToInitialRelativePosition() {
    // isSet keeps a call that comes before Start from using an offset not yet measured.
    if (!losePositionTrans || !isSet) return;
    const engine::Vector3 here = transform()->position();
    losePositionTrans->SetPosition(
        {here.x + fromHereToLosePosition.x, here.y + fromHereToLosePosition.y, 0});
}

void Ro::Register(engine::TypeRegistry& r) {
    r.Add<Ro>("Level23.Ro")
        .Field("losePositionTrans", &Ro::losePositionTrans)
        .Field("fromHereToLosePosition", &Ro::fromHereToLosePosition)
        .Field("isSet", &Ro::isSet)
        .Method("RestoreToInitialRelativePosition", &Ro::RestoreToInitialRelativePosition);
}

namespace {

// Gives null both for an unset basket and for one without a zoom; Fire then treats the basket as
// too small.
ZoomImage* ZoomOf(const engine::Ref<engine::Transform>& basket) {
    return basket ? basket->GetComponent<ZoomImage>() : nullptr;
}

}  // namespace

void Ball::Update() {
    // Once at its largest the basket stays that size.
    ZoomImage* zoom = ZoomOf(ro);
    if (zoom && zoom->IsScaleMax()) zoom->StopScaling();
}

bool Ball::TryEnd() {
    // Without the level's controller the ball is the only ending there is.
    return !gamePlay || gamePlay->TryEnd();
}

void Ball::Fire() {
    // The shot is refused once the level has ended, so a ball cannot set off after the arrow has
    // won.
    if (hasFired || (gamePlay && gamePlay->IsEnded())) return;
    hasFired = true;
    if (ro) {
        transform()->SetParent(ro.get(), true);
        transform()->SetSiblingIndex(1);
    }
    ZoomImage* zoom = ZoomOf(ro);
    if (zoom) zoom->StopScaling();
    // The outcome is settled here, at launch, and carried by the callback to Landed; scaling is
    // stopped first, and nothing later in the flight is asked about the basket's size.
    const bool intoBasket = zoom && zoom->IsScaleMax();
    engine::Transform* to =
        intoBasket ? static_cast<engine::Transform*>(winTarget.get()) : loseTarget.get();
    if (!to) return;
    // The jump outlives this call, so its callback goes through a reference that it can test, in
    // case the ball is destroyed on the way.
    engine::Ref<Ball> self(this);
    engine::Tweens::Jump(transform(), to->position(), intoBasket ? 2.5f : 1.5f, 1,
                         intoBasket ? 1.5f : 1.25f)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self, intoBasket] {
            if (self) self->Landed(intoBasket);
        });
}

void Ball::Landed(bool inBasket) {
    // Set before the ending is claimed, so a landed ball ignores taps even when another ending
    // came first.
    hasLanded = true;
    if (!TryEnd()) return;
    if (inBasket) {
        level_end::Win(nullptr, 0);
    } else {
        level_end::LoseAndReload(transform());
    }
}

void Ball::OnPointerDown(engine::PointerEventData&) {}

// A catch wins whichever target the ball was heading for. Taps before the shot or after the
// landing do nothing.
void Ball::OnPointerClick(engine::PointerEventData&) {
    // Caught in flight: it never lands.
    if (!hasFired || hasLanded) return;
    StopMoving();
    hasLanded = true;
    if (TryEnd()) level_end::Win(nullptr, 0);
}

void Ball::StopMoving() { engine::Tweens::Kill(transform()); }

void Ball::Register(engine::TypeRegistry& r) {
    r.Add<Ball>("Level23.Ball")
        .Field("winMounthTarget", &Ball::winMounthTarget)
        .Field("winTarget", &Ball::winTarget)
        .Field("loseTarget", &Ball::loseTarget)
        .Field("ro", &Ball::ro)
        .Field("gamePlay", &Ball::gamePlay)
        .Field("hasFired", &Ball::hasFired)
        .Method("Fire", &Ball::Fire)
        .Method("StopMoving", &Ball::StopMoving);
}

void MoveForwardArrow::Awake() {
    rectTransform = dynamic_cast<engine::RectTransform*>(transform());
}

void MoveForwardArrow::Start() {
    initialPosition = transform()->position();
    const float right = rectTransform ? rectTransform->rect().xMax() : 0;
    const float halfArea = moveArea ? moveArea->rect().width / 2 : 0;
    // The limit is the arrow's own right edge plus half the area plus a margin of 300: a right
    // edge of 100 and an area 1000 wide give 900.
    maxXBoundary = right + halfArea + 300;
}

void MoveForwardArrow::Update() {
    // The S key releases the arrow just as Activate does.
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) onBown = false;
    if (onBown) return;
    // After a hit the arrow stands still where it struck, since isWin stops the movement but does
    // not put it back on the bow.
    if (!isWin) {
        transform()->Translate(transform()->right() * (moveSpeed * engine::Time::deltaTime()),
                               engine::Space::World);
    }
    // The limit is compared with the local x, while Reset goes back to a world position, the one
    // Start stored.
    if (transform()->localPosition().x > maxXBoundary) Reset();
}

void MoveForwardArrow::Activate() { onBown = false; }

void MoveForwardArrow::Reset() {
    onBown = true;
    transform()->SetPosition(initialPosition);
}

void MoveForwardArrow::OnTriggerEnter2D(engine::Collider2D*) {
    if (gamePlay) gamePlay->Win(transform());
    // Set whether or not GamePlay granted the win, so the arrow also stops at a hit that comes
    // after another ending.
    isWin = true;
}

void MoveForwardArrow::Register(engine::TypeRegistry& r) {
    r.Add<MoveForwardArrow>("Level23.MoveForwardArrow")
        .Field("moveSpeed", &MoveForwardArrow::moveSpeed)
        .Field("moveArea", &MoveForwardArrow::moveArea)
        .Field("gamePlay", &MoveForwardArrow::gamePlay)
        .Field("maxXBoundary", &MoveForwardArrow::maxXBoundary)
        .Field("initialPosition", &MoveForwardArrow::initialPosition)
        .Field("onBown", &MoveForwardArrow::onBown)
        .Field("isWin", &MoveForwardArrow::isWin)
        .Method("Activate", &MoveForwardArrow::Activate)
        .Method("Reset", &MoveForwardArrow::Reset);
}

}  // namespace Level23

void RegisterLevel23Types(engine::TypeRegistry& r) {
    Level23::GamePlay::Register(r);
    Level23::Ro::Register(r);
    Level23::Ball::Register(r);
    Level23::MoveForwardArrow::Register(r);
}
