/*
 * Runs a round as a chain of tween callbacks: StartBtn puts the ball under a drawn box, MoveBoxes
 * shows it, and CreateBox starts itself again from its own callback until the swaps are done and
 * input opens for a pick. CheckPick then lifts the box with the ball and goes on to CheckWin, or
 * to a lost state that leads into a new show. The length of blackPoints is the number of rounds
 * still to win. The field time, which the rubbed label can also set, gives the length of a swap
 * and of the moves after a pick.
 */
#include "levels/Level31/Level31.h"

#include <algorithm>
#include <string>

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"

namespace Level31 {

namespace {
int DrawBox() { return engine::Random::Range(0, 3); }
}  // namespace

// GamePlay ---------------------------------------------------------------------------------

engine::RectTransform* GamePlay::Box(int index) const {
    // An index out of range gives null, as does an empty reference, so callers test the result
    // instead of the index.
    if (index < 0 || index >= static_cast<int>(boxes.size())) return nullptr;
    return boxes[static_cast<size_t>(index)].get();
}

void GamePlay::StartBtn() {
    if (_won) return;
    // Input stays blocked through the show and the swaps; the callback of the last swap opens it
    // again.
    level_end::BlockInput();
    if (btnStart) btnStart->SetActive(false);
    RandomYellowBox();
    MoveBoxes();
}

void GamePlay::RandomYellowBox() {
    if (!yellow) return;
    yellow->gameObject()->SetActive(true);
    yellowBox = DrawBox();
    engine::RectTransform* box = Box(yellowBox);
    if (!box) return;
    // The ball is first made a child of the box to take its place at offset (0, 0), then handed to
    // parentObjForYellow, so that it stays behind when the box is lifted.
    yellow->SetParent(box, false);
    yellow->SetAnchoredPosition({0, 0});
    if (parentObjForYellow) yellow->SetParent(parentObjForYellow.get(), true);
}

void GamePlay::MoveBoxes() {
    engine::RectTransform* box = Box(yellowBox);
    if (!box) return;
    // The current position is taken as the place to come back to, so the box must be standing down
    // when this is called.
    const engine::Vector2 rest = box->anchoredPosition();
    engine::Ref<GamePlay> self(this);
    engine::Ref<engine::RectTransform> lifted(box);
    auto* tweens = TweenControl::GetInstance();
    // The box rises to kLiftY and comes down to rest, one second each way. The callbacks hold
    // references and test them first, because the level object or the box may be gone by the time
    // a tween ends.
    tweens->MoveRect(box, engine::Vector2{rest.x, kLiftY}, kShowSeconds, [self, lifted, rest] {
        if (!self || !lifted) return;
        if (self->yellow && self->parentObjForYellow)
            self->yellow->SetParent(self->parentObjForYellow.get(), true);
        TweenControl::GetInstance()->MoveRect(lifted.get(), engine::Vector2{rest.x, rest.y},
                                              kShowSeconds, [self, lifted] {
                                                  if (!self || !lifted) return;
                                                  if (self->yellow) {
                                                      self->yellow->gameObject()->SetActive(false);
                                                      // Once covered, the ball becomes a child of the box
                                                      // and travels with it through the swaps.
                                                      self->yellow->SetParent(lifted.get(), true);
                                                  }
                                                  // The swap count starts again here, so a replay
                                                  // after a lost pick gets its full five swaps too.
                                                  self->cout = 0;
                                                  self->CreateBox();
                                              });
    });
}

// Performs one swap and, from its end, the next. Boxes trade positions but keep their indexes, so
// yellowBox still names the box with the ball after any number of swaps.
void GamePlay::CreateBox() {
    level_end::BlockInput();
    ++cout;
    const int a = DrawBox();
    // The second box is drawn until it differs from the first, since a box cannot swap with
    // itself.
    int b = DrawBox();
    while (b == a) b = DrawBox();
    engine::RectTransform* boxA = Box(a);
    engine::RectTransform* boxB = Box(b);
    if (!boxA || !boxB) {
        engine::Debug::LogWarning("Level31: fewer than three boxes");
        return;
    }
    // Both positions are read before either tween starts, so each box heads for the place the
    // other one is leaving.
    const engine::Vector2 posA = boxA->anchoredPosition();
    const engine::Vector2 posB = boxB->anchoredPosition();
    auto* tweens = TweenControl::GetInstance();
    // One box curves by way of height 500 and the other by way of 235, which keeps their paths
    // apart while they cross.
    tweens->MoveFollowBenzier(boxA->gameObject(), {posB.x, kHighArc, 0}, {posB.x, posB.y, 0}, time,
                              time);
    engine::Ref<GamePlay> self(this);
    // Both tweens take the same time, so one callback is enough to go on. cout was raised at the
    // start of the swap: after the fifth it is 5, which meets kSwaps and opens the input.
    tweens->MoveFollowBenzier(boxB->gameObject(), {posA.x, kLowArc, 0}, {posA.x, posA.y, 0}, time,
                              time, [self] {
                                  if (!self) return;
                                  if (self->cout >= kSwaps)
                                      level_end::UnblockInput();
                                  else
                                      self->CreateBox();
                              });
}

void GamePlay::CheckPick(int id) {
    // An unknown id is turned away before the input is blocked, so it leaves the round as it was.
    if (_won || !Box(id)) return;
    level_end::BlockInput();
    if (yellow) {
        // The ball leaves the box before the lift, otherwise it would rise with it.
        if (parentObjForYellow) yellow->SetParent(parentObjForYellow.get(), true);
        yellow->gameObject()->SetActive(true);
    }
    // This may change yellowBox, so it has to run before the box to lift is looked up. The box
    // lifted is the one with the ball, not the one picked, so a wrong pick shows where the ball
    // was.
    SetUpPosYellowWhenX10(id);
    engine::RectTransform* box = Box(yellowBox);
    if (!box) return;
    const engine::Vector2 rest = box->anchoredPosition();
    engine::Ref<GamePlay> self(this);
    engine::Ref<engine::RectTransform> lifted(box);
    TweenControl::GetInstance()->MoveRect(
        box, engine::Vector2{rest.x, kLiftY}, time, [self, lifted, id] {
            if (!self) return;
            if (id == self->yellowBox) {
                self->StartCoroutine(self->CheckWin());
                return;
            }
            level_end::ShowState(
                engine::Vector3::zero, false, nullptr, 0,
                [self, lifted] {
                    if (!self) return;
                    if (lifted) {
                        const engine::Vector2 at = lifted->anchoredPosition();
                        // Put down before the new show, because MoveBoxes reads the current
                        // position as the rest position: a box left at 500 would be lifted from
                        // 500 to 500.
                        lifted->SetAnchoredPosition({at.x, kRestY});
                    }
                    self->RandomYellowBox();
                    self->MoveBoxes();
                },
                0);
        });
}

// Acts in the last round while the label's alpha is above kCheatAlpha. If box 1 is picked and
// holds the ball, the draw repeats until it gives another index, and the ball is moved there;
// after a wrong pick the index already differs and stays.
void GamePlay::SetUpPosYellowWhenX10(int id) {
    if (blackPoints.size() != 1 || !text0 || text0->color().a <= kCheatAlpha) return;
    int index = yellowBox;
    while (index == id) index = DrawBox();
    yellowBox = index;
    if (yellow && Box(index)) yellow->SetAnchoredPosition(Box(index)->anchoredPosition());
}

void GamePlay::CreateYesCloneInBlackPoint() {
    if (blackPoints.empty()) return;
    // The reference is copied out before the erase, as the marker is still needed for its position
    // and for its removal. Erasing it is what counts the round as won, even when the marker itself
    // is gone.
    engine::Ref<engine::Transform> marker = blackPoints.front();
    blackPoints.erase(blackPoints.begin());
    if (!marker) return;
    if (yes) {
        engine::GameObject* tick =
            engine::Instantiate(yes.get(), parentObj ? parentObj.get() : transform(), false);
        tick->SetActive(true);
        tick->transform()->SetPosition(marker->position());
        tick->transform()->SetLocalScale({1, 1, 1});
    }
    engine::Destroy(marker->gameObject());
}

// Must run after the marker has been taken, since it reads the number of rounds left. The label
// that can be rubbed appears with the last round, the one in which the ball can slip away.
void GamePlay::ChangeSpeed() {
    if (blackPoints.size() == 1) {
        if (text) text->SetText("X 1");
        if (text0) text0->gameObject()->SetActive(true);
    } else if (blackPoints.size() == 2) {
        if (text) text->SetText("X 2");
    }
}

// Handles a right pick. With markers left it lowers the box and offers the start button again;
// with none left it ends the level.
engine::Routine GamePlay::CheckWin() {
    CreateYesCloneInBlackPoint();
    ChangeSpeed();
    if (!blackPoints.empty()) {
        co_await engine::WaitForSeconds(1);
        engine::RectTransform* box = Box(yellowBox);
        if (!box) co_return;
        engine::Ref<GamePlay> self(this);
        const float x = box->anchoredPosition().x;
        TweenControl::GetInstance()->MoveRect(box, engine::Vector2{x, kRestY}, time, [self] {
            if (!self) return;
            if (self->yellow) self->yellow->gameObject()->SetActive(false);
            level_end::UnblockInput();
            if (self->btnStart) self->btnStart->SetActive(true);
            // Shortened after the box is down, so the change applies from the next round: a time
            // of 1 becomes 0.7, then 0.4.
            self->time -= kSpeedUp;
        });
        co_return;
    }
    co_await engine::WaitForSeconds(0.5f);
    // Tested again after the wait, so that a second run of this routine cannot start the ending
    // twice.
    if (_won) co_return;
    _won = true;
    level_end::BlockInput();
    level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level31.GamePlay")
        .Field("boxes", &GamePlay::boxes)
        .Field("blackPoints", &GamePlay::blackPoints)
        .Field("time", &GamePlay::time)
        .Field("yellow", &GamePlay::yellow)
        .Field("btnStart", &GamePlay::btnStart)
        .Field("parentObjForYellow", &GamePlay::parentObjForYellow)
        .Field("parentObj", &GamePlay::parentObj)
        .Field("yes", &GamePlay::yes)
        .Field("text", &GamePlay::text)
        .Field("text0", &GamePlay::text0)
        .Method("StartBtn", &GamePlay::StartBtn)
        .Method("CheckPick", &GamePlay::CheckPick);
}

// Box --------------------------------------------------------------------------------------

void Box::Start() { _text = GetComponent<engine::Text>(); }

// Pressed here, so that the drag that follows comes here too.
void Box::OnPointerDown(engine::PointerEventData&) {}

// A drag event takes 0.03 off the alpha whatever its distance, and the alpha stops at 0. From 1 it
// is at 0.22 after 26 events, below kCheatAlpha, so the ball no longer slips away and time is set
// to kRubbedTime, replacing whatever the won rounds had left.
void Box::OnDrag(engine::PointerEventData&) {
    if (!_text) return;
    engine::Color c = _text->color();
    c.a = std::max(0.0f, c.a - kRub);
    _text->SetColor(c);
    engine::Debug::Log("Level31", "label alpha " + std::to_string(c.a));
    if (c.a < GamePlay::kCheatAlpha && gameLv31) gameLv31->time = kRubbedTime;
}

void Box::Register(engine::TypeRegistry& r) {
    r.Add<Box>("Level31.Box").Field("gameLv31", &Box::gameLv31);
}

}  // namespace Level31

void RegisterLevel31Types(engine::TypeRegistry& r) {
    Level31::GamePlay::Register(r);
    Level31::Box::Register(r);
}
