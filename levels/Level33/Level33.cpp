/*
 * Lets the player aim, resize and roll a ball at pins, then decides the level by the pins left.
 * RotateBowling counts the fingers: one turns the ball and its release throws, while a press with
 * a second finger is treated as a pinch. Bowling does the scaling and strikes touched pins from
 * listCots during the roll. When the roll ends, Thrown reads that list, and an empty one wins.
 * isCanZoom on the ball is switched off for the length of the roll.
 */
#include "levels/Level33/Level33.h"

#include <algorithm>
#include <cmath>

#include "base/TweenControl.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/time/Time.h"
#include "levels/LevelEnd.h"
#include "toolkit/MovingObject.h"

namespace Level33 {

void GamePlay::Register(engine::TypeRegistry& r) {
    level_end::TextsGamePlay::AddWithTexts<GamePlay>(r, "Level33.GamePlay");
}

void Bowling::Update() {
    if (!isCanZoom || engine::Input::touchCount() != 2) return;
    const engine::Touch& a = engine::Input::GetTouch(0);
    const engine::Touch& b = engine::Input::GetTouch(1);
    // The spread of the fingers now is compared with the spread one step earlier, found by taking
    // each touch's delta back off. From 200 to 220, with a frame of 0.02 s and zoomSpeed 0.5, the
    // scale grows by 0.2; fingers closing give a negative amount.
    const float now = (a.position - b.position).magnitude();
    const float before =
        ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float grow = (now - before) * engine::Time::deltaTime() * zoomSpeed;
    engine::Transform* t = transform();
    t->SetLocalScale(t->localScale() + engine::Vector3(grow, grow, grow));
    // The three axes grow by the same amount, so x stands for the size, and a limit that is passed
    // resets all three to it.
    const float x = t->localScale().x;
    if (x > maxScale) {
        t->SetLocalScale({maxScale, maxScale, maxScale});
    } else if (x < minScale) {
        t->SetLocalScale({minScale, minScale, minScale});
    }
}

void Bowling::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* hit = other ? other->gameObject() : nullptr;
    if (!hit) return;
    // A pin is found by identity and removed on its first touch, so touching it again changes
    // nothing. The list therefore holds the pins still standing, and its order does not matter.
    auto it = std::find_if(
        listCots.begin(), listCots.end(),
        [hit](const engine::Ref<engine::GameObject>& pin) { return pin.get() == hit; });
    if (it == listCots.end()) return;
    const float angle = static_cast<float>(engine::Random::Range(0, 360));
    hit->transform()->SetEulerAngles({0, 0, angle});
    listCots.erase(it);
}

void Bowling::Register(engine::TypeRegistry& r) {
    r.Add<Bowling>("Level33.Bowling")
        .Field("listCots", &Bowling::listCots)
        .Field("isCanZoom", &Bowling::isCanZoom)
        .Field("maxScale", &Bowling::maxScale)
        .Field("minScale", &Bowling::minScale)
        .Field("zoomSpeed", &Bowling::zoomSpeed);
}

// Gives the direction from the ball to a screen point in degrees, between -180 and 180: 0 to the
// right of the ball, 90 above it. The ball must be set; both callers test that first.
float RotateBowling::AngleToBall(engine::Vector2 screen) const {
    const engine::Vector3 p = MovingObject::ScreenToWorld(screen);
    const engine::Vector3 c = bowling->position();
    return std::atan2(p.y - c.y, p.x - c.x) * engine::Mathf::Rad2Deg;
}

void RotateBowling::OnPointerDown(engine::PointerEventData& e) {
    ++countPointerDown;
    // The mark stays until the last finger is up, so lifting one finger of a pinch does not turn
    // the rest of it into a throw.
    if (countPointerDown > 1) isZooming = true;
    isCanMoveCircle = true;
    if (bowling) startAngle = AngleToBall(e.position);
}

void RotateBowling::Update() {
    if (!isCanMoveCircle || !bowling || engine::Input::touchCount() != 1) return;
    const float a = AngleToBall(engine::Input::GetTouch(0).position);
    // The aim is the angle travelled since the press: pressed at 90 and dragged to 60, the ball
    // heads for -30. Slerp covers a part of the way per frame, so the ball follows the finger
    // gradually.
    const engine::Quaternion aim = engine::Quaternion::Euler(0, 0, a - startAngle);
    bowling->SetRotation(
        engine::Quaternion::Slerp(bowling->rotation(), aim, speed * engine::Time::deltaTime()));
}

void RotateBowling::OnPointerUp(engine::PointerEventData&) {
    isCanMoveCircle = false;
    // Kept from going below zero, so a release without a counted press does not upset the next
    // one. After a pinch the count goes 2, 1, 0, and the throw is decided at 0.
    countPointerDown = std::max(0, countPointerDown - 1);
    if (countPointerDown > 0) return;
    // A press that had a second finger was a pinch: letting go of it throws nothing.
    if (!isZooming) Throw();
    isZooming = false;
}

void RotateBowling::Throw() {
    if (!bowling || !pointGoing) return;
    // Blocked for the whole roll, so no second throw can start; the lost path in Thrown opens the
    // input again.
    level_end::BlockInput();
    if (arrow) arrow->SetActive(false);
    Bowling* ball = bowling->GetComponent<Bowling>();
    // The ball keeps its size while it rolls.
    if (ball) ball->isCanZoom = false;
    // The target turns with the ball's aim; dividing by its size keeps a big ball from rolling
    // further than a small one.
    const float size = bowling->localScale().x;
    // A target at (0, 8) with a ball of size 2 becomes (0, 4). A size of 0 is replaced by 1 to
    // avoid dividing by zero.
    const engine::Vector3 target = pointGoing->position() / (size != 0 ? size : 1.0f);
    engine::Ref<RotateBowling> self(this);
    TweenControl::GetInstance()->Move(
        bowling.get(), target, 1.5f,
        [self] {
            if (self) self->Thrown();
        },
        EaseType::Linear);
}

// Runs when the roll is over, so the pins touched on the way are already off the list. A ball
// without a Bowling component counts as a loss.
void RotateBowling::Thrown() {
    Bowling* ball = bowling ? bowling->GetComponent<Bowling>() : nullptr;
    if (ball) ball->isCanZoom = true;
    if (ball && ball->listCots.empty()) {
        level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
        return;
    }
    // A loss restarts the level after the state has been shown, then lifts the block that Throw
    // set.
    level_end::ShowState(
        engine::Vector3::zero, false, nullptr, 0,
        [] {
            level_end::ReloadNow();
            level_end::UnblockInput();
        },
        0);
}

void RotateBowling::Register(engine::TypeRegistry& r) {
    r.Add<RotateBowling>("Level33.RotateBowling")
        .Field("bowling", &RotateBowling::bowling)
        .Field("arrow", &RotateBowling::arrow)
        .Field("pointGoing", &RotateBowling::pointGoing)
        .Field("speed", &RotateBowling::speed)
        .Field("time", &RotateBowling::time)
        .Field("isCanMoveCircle", &RotateBowling::isCanMoveCircle)
        .Field("countPointerDown", &RotateBowling::countPointerDown)
        .Field("isZooming", &RotateBowling::isZooming)
        .Field("startAngle", &RotateBowling::startAngle);
}

}  // namespace Level33

void RegisterLevel33Types(engine::TypeRegistry& r) {
    Level33::GamePlay::Register(r);
    Level33::Bowling::Register(r);
    Level33::RotateBowling::Register(r);
}
