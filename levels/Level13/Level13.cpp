/*
 * Offers two ways to win that share one win flag in level_end. BoxCircle counts left tilts and
 * throws out copies of its circle on each; Apple waits for SetBoxOpen, rolls out on a face-down
 * reading and wins through CheckWin. Whichever way comes first raises the flag, and the other
 * checks it and stops. Others answers a wrong tap, and Tree sets the alpha threshold of its image.
 */
#include "levels/Level13/Level13.h"

#include "base/TweenControl.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"
#include "levels/LevelScreen.h"
#include "toolkit/MovingObject.h"
#include "toolkit/PhonePose.h"

namespace Level13 {

namespace {
// Below this the phone is held upright, which arms the next tilt.
constexpr float kUprightY = -0.7f;
constexpr int kCountedTilts = 3;
constexpr int kCirclesATilt = 3;
}  // namespace

void GamePlay::Register(engine::TypeRegistry& r) {
    level_end::TextsGamePlay::AddWithTexts<GamePlay>(r, "Level13.GamePlay");
}

void BoxCircle::Start() {
    bound = MovingObject::ScreenToWorld({static_cast<float>(engine::Screen::width()),
                                         static_cast<float>(engine::Screen::height())});
}

void BoxCircle::Update() {
    const engine::Vector3 reading = phone_pose::Reading();
    // Once the level is won, by the tilts or by the apple, no tilt counts.
    if (phone_pose::Is(EnumAccention::TiltLeft, reading) && isCanAcce &&
        countAcce < kCountedTilts && !level_end::IsWin()) {
        countAcce += 1;
        // A phone held to the left can give this reading frame after frame, so the tilt disarms
        // itself; an upright reading or a touch on the box arms the next one.
        isCanAcce = false;
        for (int i = 0; i < kCirclesATilt; ++i) CreateCircle();
        if (countAcce == kCountedTilts) {
            isCanAcce = false;
            // The first two tilts leave the count at 1 and 2. The third makes it 3, wins and moves
            // it on to 4, which the test against kCountedTilts turns away.
            countAcce = kCountedTilts + 1;
            // Raised here at once, so Apple::Update and Apple::CheckWin return early from now on.
            level_end::SetIsWin(true);
            level_end::BlockInput();
            level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
        }
    }
    // Checked last, so an upright reading arms a tilt in a later frame, not in this one.
    if (reading.y < kUprightY) isCanAcce = true;
}

void BoxCircle::OnPointerDown(engine::PointerEventData&) { isCanAcce = true; }

void BoxCircle::CreateCircle() {
    if (!circle) return;
    engine::GameObject* copy = engine::Instantiate(circle.get(), gameLv13.get());
    if (!copy) return;
    copy->SetActive(true);
    engine::Transform* t = copy->transform();
    // Place and scale are set once the copy has its parent, so it starts at the circle's world
    // position with a local scale of one.
    t->SetPosition(circle->transform()->position());
    t->SetLocalScale(engine::Vector3::one);
    // The copy flies to the left of the world's origin, no further than the screen's half width as
    // measured in Start: with bound.x at 5, x falls between -5 and -1.
    const float r = engine::Random::Range(1.0f, bound.x);
    const int k = engine::Random::Range(-1, 3);
    engine::Tweens::Move(t, {-r, static_cast<float>(k), 0}, 0.3f);
}

void BoxCircle::Register(engine::TypeRegistry& r) {
    r.Add<BoxCircle>("Level13.BoxCircle")
        .Field("circle", &BoxCircle::circle)
        .Field("gameLv13", &BoxCircle::gameLv13);
}

void Apple::SetBoxOpen() { _isBoxOpened = true; }

void Apple::Update() {
    if (_isCheckAccen || !_isBoxOpened || level_end::IsWin()) return;
    if (!phone_pose::Is(EnumAccention::TurnedFaceDown, phone_pose::Reading())) return;
    _isCheckAccen = true;
    // Input stays shut for the 0.6 s of the roll; Landed opens it again.
    level_end::BlockInput();
    engine::Ref<Apple> self(this);
    // Local zero is the origin of the parent the apple still has. Landed changes the parent only
    // after the roll, since an earlier change would move the goal.
    TweenControl::GetInstance()->MoveLocal(transform(), engine::Vector3::zero, 0.6f, [self] {
        if (self) self->Landed();
    });
}

void Apple::Landed() {
    if (transPr) transform()->SetParent(transPr.get(), true);
    // A win that came while the apple rolled keeps the input closed.
    if (!level_end::IsWin()) level_end::UnblockInput();
}

void Apple::CheckWin() {
    if (level_end::IsWin()) return;
    level_end::SetIsWin(true);
    level_end::BlockInput();
    level_end::ShowState(engine::Vector3::zero, true, transform(), 0, level_end::WinNow, 0.5f);
}

void Apple::Register(engine::TypeRegistry& r) {
    r.Add<Apple>("Level13.Apple")
        .Field("transPr", &Apple::transPr)
        .Method("SetBoxOpen", &Apple::SetBoxOpen)
        .Method("CheckWin", &Apple::CheckWin);
}

// Keeps no flag, so a wrong tap leaves both ways to win open.
void Others::CheckWrong() {
    level_end::ShowState(engine::Vector3::zero, false, transform(), 0, nullptr, 0);
}

void Others::Register(engine::TypeRegistry& r) {
    r.Add<Others>("Level13.Others").Method("CheckWrong", &Others::CheckWrong);
}

void Tree::Start() { level_screen::SetupAlphaThreshHold(GetComponent<engine::Image>(), 0.5f); }

void Tree::Register(engine::TypeRegistry& r) { r.Add<Tree>("Level13.Tree"); }

}  // namespace Level13

void RegisterLevel13Types(engine::TypeRegistry& r) {
    Level13::GamePlay::Register(r);
    Level13::BoxCircle::Register(r);
    Level13::Apple::Register(r);
    Level13::Others::Register(r);
    Level13::Tree::Register(r);
}
