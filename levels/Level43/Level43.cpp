/*
 * Runs a drag puzzle played in order: enough rubbing on the monster makes Update call DropRing,
 * the ring let go on a target swaps the plain monkey for the ringed one, and the stick let go on a
 * target wins. Ring and stick work alike: a press sets objDown, trigger events change isTrigger
 * only while objDown is set, and the lift reads isTrigger. The win flag lives in level_end; the
 * stick sets it, and later presses on the monster or the stick read it.
 */
#include "levels/Level43/Level43.h"

#include <algorithm>

#include "base/TweenControl.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/time/Time.h"
#include "levels/LevelEnd.h"
#include "toolkit/MoveTrigger.h"

namespace {

// Compares the objects themselves, so only the very object listed counts. A missing collider or
// object gives false, and so does an empty list.
bool IsTarget(const std::vector<engine::Ref<engine::GameObject>>& targets,
              const engine::Collider2D* other) {
    if (!other) return false;
    const engine::GameObject* go = other->gameObject();
    return go &&
           std::any_of(targets.begin(), targets.end(),
                       [go](const engine::Ref<engine::GameObject>& t) { return t.get() == go; });
}

// Drags stop for good once the level is won.
void HoldStillOnceWon(engine::Script* self) {
    if (!level_end::IsWin()) return;
    if (auto* drag = self->GetComponent<MoveTrigger>()) drag->isCanMove = false;
}

// The cross where the finger let go, and the piece slides back to where it was picked up.
void WrongDrop(engine::Transform* piece, engine::Vector3 home, const engine::PointerEventData& e) {
    level_end::ShowStateWithPosition(e.pointerCurrentRaycast.worldPosition, false, nullptr, 0,
                                     nullptr, 0);
    TweenControl::GetInstance()->Move(piece, home, 0.3f, nullptr, EaseType::Linear);
}

}  // namespace

namespace Level43 {

// A win flag left set would make HoldStillOnceWon switch off dragging at the first press.
void GamePlay::Start() { level_end::SetIsWin(false); }

void GamePlay::Register(engine::TypeRegistry& r) { r.Add<GamePlay>("Level43.GamePlay"); }

void Monster::Start() { rect = dynamic_cast<engine::RectTransform*>(transform()); }

void Monster::OnPointerDown(engine::PointerEventData&) {
    HoldStillOnceWon(this);
    isPointerDown = true;
}

void Monster::OnPointerUp(engine::PointerEventData&) {
    // Until the ring is out a lift loses the progress, so the rubbing must fit in one press;
    // afterwards Update returns early and the count no longer matters.
    if (!isDrag) distance = 0;
    isPointerDown = false;
}

void Monster::Update() {
    if (engine::Input::touchCount() < 1 || !isPointerDown || isDrag) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    const engine::Vector2 p = touch.position;
    // The distance measured is the length of deltaPosition: a move of (30, 40) pixels in a 0.02
    // second frame adds 50 * 0.02 = 1.
    distance += engine::Vector2::Distance(p, p - touch.deltaPosition) * engine::Time::deltaTime();
    if (distance > dis) DropRing();
}

void Monster::DropRing() {
    // Set before the check for vong, so Update stops counting and this runs once, ring or no ring.
    isDrag = true;
    if (!vong) return;
    vong->gameObject()->SetActive(true);
    vong->SetPosition(transform()->position());
    const engine::Vector3 at = transform()->localPosition();
    const float halfWidth = rect ? rect->rect().width / 2 : 0;
    // With the monster at local x 10 and 200 wide, the ring slides to 10 - (60 + 100) = -150. The
    // target comes from the monster's local position, so both need the same parent space.
    TweenControl::GetInstance()->MoveLocal(vong.get(), {at.x - (60 + halfWidth), at.y, at.z}, 0.8f,
                                           nullptr, EaseType::Linear);
}

void Monster::Register(engine::TypeRegistry& r) {
    r.Add<Monster>("Level43.Monster")
        .Field("vong", &Monster::vong)
        .Field("isPointerDown", &Monster::isPointerDown)
        .Field("isDrag", &Monster::isDrag)
        .Field("distance", &Monster::distance)
        .Field("dis", &Monster::dis);
}

}  // namespace Level43

void Vong::OnPointerDown(engine::PointerEventData&) { objDown = gameObject(); }

void Vong::OnPointerUp(engine::PointerEventData&) {
    // Cleared first, so contacts reported after the lift leave isTrigger alone. Let go off target,
    // the ring stays in play.
    objDown = nullptr;
    if (!isTrigger) return;
    if (monkeyVong) monkeyVong->gameObject()->SetActive(true);
    if (monkey) monkey->SetActive(false);
    engine::Destroy(gameObject());
}

void Vong::OnTriggerEnter2D(engine::Collider2D* other) {
    if (objDown && IsTarget(objConditions, other)) isTrigger = true;
}

void Vong::OnTriggerExit2D(engine::Collider2D* other) {
    if (objDown && IsTarget(objConditions, other)) isTrigger = false;
}

void Vong::Register(engine::TypeRegistry& r) {
    r.Add<Vong>("Vong")
        .Field("objConditions", &Vong::objConditions)
        .Field("monkeyVong", &Vong::monkeyVong)
        .Field("monkey", &Vong::monkey)
        .Field("isTrigger", &Vong::isTrigger);
}

void Gay::OnPointerDown(engine::PointerEventData&) {
    HoldStillOnceWon(this);
    objDown = gameObject();
    posStart = transform()->position();
}

void Gay::OnPointerUp(engine::PointerEventData& e) {
    objDown = nullptr;
    if (!isTrigger) {
        WrongDrop(transform(), posStart, e);
        return;
    }
    // Must come before the tweens: it puts the hero under the monster, and the move below aims at
    // a local position, which would mean another place under another parent.
    TurnOnOffMonkey();
    level_end::SetIsWin(true);
    // The carry takes a second and the tick more: nothing may reload the level under it.
    level_end::BlockInput();
    if (!monkeyWin) return;
    TweenControl* tweens = TweenControl::GetInstance();
    if (point) {
        tweens->MoveLocal(monkeyWin.get(), point->localPosition(), 1, nullptr, EaseType::Linear);
    }
    engine::Ref<engine::Image> face = monster;
    engine::Ref<engine::Sprite> glad = happy;
    // The end of the level hangs on the turn, not on the move, which is skipped when point is
    // empty. The callback keeps its own references and needs nothing from the stick, which is
    // inactive by now.
    tweens->LocalRotateFast(
        monkeyWin.get(), engine::Vector3::zero, 1,
        [face, glad] {
            if (face && glad) {
                face->SetSprite(glad.get());
                face->SetNativeSize();
            }
            level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
        },
        EaseType::Linear);
}

void Gay::TurnOnOffMonkey() {
    if (monkeyWin) {
        monkeyWin->gameObject()->SetActive(true);
        // The place has to be copied here, before the ringed monkey is destroyed below.
        if (monkeyVong) monkeyWin->SetPosition(monkeyVong->position());
    }
    if (monkeyVong) engine::Destroy(monkeyVong->gameObject());
    gameObject()->SetActive(false);
    if (monkeyWin && monster) monkeyWin->SetParent(monster->transform(), true);
}

void Gay::OnTriggerEnter2D(engine::Collider2D* other) {
    if (objDown && IsTarget(objConditions, other)) isTrigger = true;
}

void Gay::OnTriggerExit2D(engine::Collider2D* other) {
    if (objDown && IsTarget(objConditions, other)) isTrigger = false;
}

void Gay::Register(engine::TypeRegistry& r) {
    r.Add<Gay>("Gay")
        .Field("objConditions", &Gay::objConditions)
        .Field("happy", &Gay::happy)
        .Field("monkeyWin", &Gay::monkeyWin)
        .Field("monkeyVong", &Gay::monkeyVong)
        .Field("monster", &Gay::monster)
        .Field("point", &Gay::point)
        .Field("isTrigger", &Gay::isTrigger)
        .Method("TurnOnOffMonkey", &Gay::TurnOnOffMonkey);
}

void Monkey::OnPointerDown(engine::PointerEventData&) { posStart = transform()->position(); }

// No target is checked, so even a tap without a drag shows the cross.
void Monkey::OnPointerUp(engine::PointerEventData& e) { WrongDrop(transform(), posStart, e); }

void Monkey::Register(engine::TypeRegistry& r) { r.Add<Monkey>("Monkey"); }

void RegisterLevel43Types(engine::TypeRegistry& r) {
    Level43::GamePlay::Register(r);
    Level43::Monster::Register(r);
    Vong::Register(r);
    Gay::Register(r);
    Monkey::Register(r);
}
