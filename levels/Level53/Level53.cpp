/*
 * Shows a sequence of balloons once and has the player repeat it from memory. The order of the
 * shuffled balloons list is the answer: Pattern walks through it with the hand and the numbers,
 * and each click goes from BalloonButton to GamePlay::CheckWin, which compares it with the entry
 * at curBalloonIndex. When the pattern ends, the balloons trade places while the list stays as it
 * is, so the balloon matters and not the spot. A wrong click resets the progress but keeps order
 * and places.
 */
#include "levels/Level53/Level53.h"

#include <string>

#include "base/TweenControl.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"
#include "levels/LevelPlaces.h"

namespace Level53 {

// ---------------------------------------------------------------- BalloonButton

void BalloonButton::Awake() { _canvasGroup = GetComponent<engine::CanvasGroup>(); }

void BalloonButton::Start() {
    if (numberGameObj) numberGameObj->SetActive(false);
}

void BalloonButton::OnPointerClick(engine::PointerEventData&) {
    if (isClicked) return;
    // Further clicks on this balloon are ignored until Reset, so one balloon cannot be counted
    // twice in a try.
    isClicked = true;
    SetNumTextActive(true);
    if (gamePlay) gamePlay->CheckWin(this);
}

void BalloonButton::SetNum(int num) {
    if (numText) numText->SetText(std::to_string(num));
}

void BalloonButton::SetNumTextActive(bool state) {
    if (numberGameObj) numberGameObj->SetActive(state);
}

void BalloonButton::Reset() {
    isClicked = false;
    SetNumTextActive(false);
}

// Works apart from isClicked: it keeps pointer events from arriving at all, and does nothing if
// Awake found no CanvasGroup.
void BalloonButton::BlockClick() {
    if (_canvasGroup) _canvasGroup->blocksRaycasts = false;
}

void BalloonButton::UnblockClick() {
    if (_canvasGroup) _canvasGroup->blocksRaycasts = true;
}

void BalloonButton::Register(engine::TypeRegistry& r) {
    r.Add<BalloonButton>("Level53.BalloonButton")
        .Field("numberGameObj", &BalloonButton::numberGameObj)
        .Field("numText", &BalloonButton::numText)
        .Field("gamePlay", &BalloonButton::gamePlay)
        .Field("isClicked", &BalloonButton::isClicked)
        .Field("id", &BalloonButton::id)
        .Method("SetNum", &BalloonButton::SetNum)
        .Method("SetNumTextActive", &BalloonButton::SetNumTextActive)
        .Method("Reset", &BalloonButton::Reset)
        .Method("BlockClick", &BalloonButton::BlockClick)
        .Method("UnblockClick", &BalloonButton::UnblockClick)
        .Method("SetId", &BalloonButton::SetId);
}

// ---------------------------------------------------------------- GamePlay

namespace {

// A balloon's first child: the bubble with its number.
void ShowFirstChild(BalloonButton* balloon, bool on) {
    engine::Transform* t = balloon->transform();
    if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(on);
}

}  // namespace

void GamePlay::Start() {
    if (hand) {
        initialHandPos = hand->anchoredPosition();
        hand->gameObject()->SetActive(false);
    }
    // Shuffling has to come before the ids are given out, since an id is the balloon's place in
    // the mixed list plus one: the third entry gets id 3.
    level_places::ShuffleOrder(balloons);
    for (size_t k = 0; k < balloons.size(); ++k)
        if (balloons[k]) balloons[k]->SetId(static_cast<int>(k) + 1);
    // The places are noted once, before anything is dealt, and RandomBallons hands out these same
    // places later.
    poss = level_places::PlacesOf<level_places::WorldXY>(balloons);
}

void GamePlay::PlayPattern() { StartCoroutine(Pattern()); }

// A coroutine that shows one balloon every 1.1 s. Clicks are blocked first, so that none can reach
// CheckWin while the answer is on display, and PatternDone opens them again.
engine::Routine GamePlay::Pattern() {
    ResetGame();
    if (hand) hand->gameObject()->SetActive(true);
    if (watchBtn) watchBtn->interactable = false;
    BlockBalloons();
    TweenControl* tweens = TweenControl::GetInstance();
    for (size_t i = 0; i < balloons.size(); ++i) {
        if (hand && balloons[i]) {
            auto* target = dynamic_cast<engine::RectTransform*>(balloons[i]->transform());
            // The anchored position is copied straight to the hand, so the hand and the balloons
            // need matching anchors and parents. A balloon without a RectTransform sends the hand
            // to its starting place.
            const engine::Vector2 to = target ? target->anchoredPosition() : initialHandPos;
            engine::Ref<engine::RectTransform> h = hand;
            tweens->MoveRect(hand.get(), to, 0.5f, [h, tweens] {
                if (!h) return;
                tweens->Scale(h->gameObject(), {0.85f, 0.85f, 0}, 0.3f, [h, tweens] {
                    if (h) tweens->Scale(h->gameObject(), {1, 1, 0}, 0.3f);
                });
            });
        }
        // Matches the hand's moves: 0.5 s to travel, 0.3 s to shrink and 0.3 s to grow back. The
        // number thus appears when the tap is over, and the pace is the same without a hand.
        co_await engine::WaitForSeconds(1.1f);
        if (balloons[i]) {
            ShowFirstChild(balloons[i].get(), true);
            balloons[i]->SetNum(static_cast<int>(i) + 1);
        }
    }
    // Without a hand there is no closing tween to call PatternDone, so it is called directly; the
    // balloons would otherwise stay blocked.
    if (!hand) {
        PatternDone();
        co_return;
    }
    engine::Ref<GamePlay> self = this;
    tweens->MoveRect(hand.get(), initialHandPos, 0.5f, [self] {
        if (self) self->PatternDone();
    });
}

// Hides the numbers before the places are dealt anew, so the player cannot follow a numbered
// balloon to its new spot.
void GamePlay::PatternDone() {
    for (const engine::Ref<BalloonButton>& b : balloons)
        if (b) ShowFirstChild(b.get(), false);
    if (watchBtn) watchBtn->interactable = false;
    if (hand) hand->gameObject()->SetActive(false);
    UnblockBallons();
    RandomBallons();
}

void GamePlay::CheckWin(BalloonButton* balloonButton) {
    // Shows the number of this press, not the balloon's id. The two agree only on a right press:
    // with curBalloonIndex at 2, pressing id 5 shows 3 and fails against the entry with id 3.
    balloonButton->SetNum(curBalloonIndex + 1);
    // The bound is tested before the list is read, because after the last right press the index
    // equals the size.
    const bool right = curBalloonIndex < static_cast<int>(balloons.size()) &&
                       balloons[curBalloonIndex] &&
                       balloonButton->GetId() == balloons[curBalloonIndex]->GetId();
    if (right) {
        ++curBalloonIndex;
        if (curBalloonIndex == static_cast<int>(balloons.size()))
            level_end::DisplayWin(gameObject(), transform(), 0.25f);
        return;
    }
    // Blocked until the reset below has run, so that no press is judged against the progress of
    // the failed try.
    level_end::BlockInput();
    // The reset may come after the level is gone (a pass or a reload meanwhile): then it does
    // nothing, and the next level's load lifts the block.
    engine::Ref<GamePlay> self = this;
    level_end::ShowState(
        {0, 0, 0}, false, transform(), 0.25f,
        [self] {
            if (!self) return;
            self->ResetGame();
            level_end::UnblockInput();
        },
        0);
}

// Shared by a new pattern and a wrong press. Ids, list order and places are left alone, so the
// same answer holds for the next try.
void GamePlay::ResetGame() {
    curBalloonIndex = 0;
    for (const engine::Ref<BalloonButton>& b : balloons)
        if (b) b->Reset();
}

void GamePlay::BlockBalloons() {
    for (const engine::Ref<BalloonButton>& b : balloons)
        if (b) b->BlockClick();
}

void GamePlay::UnblockBallons() {
    for (const engine::Ref<BalloonButton>& b : balloons)
        if (b) b->UnblockClick();
}

void GamePlay::RandomBallons() {
    // Deal works on a copy, so poss keeps the full set of places whatever happens to the list
    // passed in.
    std::vector<engine::Vector2> left = poss;
    level_places::Deal<level_places::WorldXY>(balloons, left);
}

void GamePlay::OnHintUsed() {
    // Each balloon shows its place in the order, whether or not the pattern was watched.
    for (const engine::Ref<BalloonButton>& b : balloons) {
        if (!b) continue;
        // A later press overwrites this number through CheckWin, and a right one writes the same
        // value again.
        b->SetNum(b->GetId());
        ShowFirstChild(b.get(), true);
    }
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level53.GamePlay")
        .Field("balloons", &GamePlay::balloons)
        .Field("hand", &GamePlay::hand)
        .Field("watchBtn", &GamePlay::watchBtn)
        .Field("initialHandPos", &GamePlay::initialHandPos)
        .Field("curBalloonIndex", &GamePlay::curBalloonIndex)
        .Method("PlayPattern", &GamePlay::PlayPattern)
        .Method("OnHintUsed", &GamePlay::OnHintUsed);
}

void BallonGrid::Register(engine::TypeRegistry& r) { r.Add<BallonGrid>("Level53.BallonGrid"); }

}  // namespace Level53

void RegisterLevel53Types(engine::TypeRegistry& r) {
    Level53::BalloonButton::Register(r);
    Level53::GamePlay::Register(r);
    Level53::BallonGrid::Register(r);
}
