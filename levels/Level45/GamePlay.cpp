/*
 * Runs a card-pairing table and the swipe that ends it. A click turns a card up and reports it to
 * GamePlay, which holds up to two cards and, a second after the second one, hides them if their
 * ids match or turns them back down. A match lowers remainCardNum; at zero the swipe detector
 * accepts a drag on its own card if that is face up, and a swipe that passes its tests calls Win.
 */
#include "levels/Level45/GamePlay.h"

#include <cmath>
#include <utility>

#include "base/TweenControl.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"
#include "toolkit/PointerWorldHit.h"

namespace Level45 {

void Card::Start() {
    if (!cardImage) return;
    if (auto* image = cardImage->GetComponent<engine::Image>()) {
        image->SetSprite(cardSprite.get());
        image->SetNativeSize();
    }
}

void Card::OnPointerClick(engine::PointerEventData&) {
    // Asked before FlipUp, because a card turned up while two are waiting would be refused by
    // FlipCard and left face up by CheckPair.
    if (gamePlay && gamePlay->CanFlipNow()) FlipUp();
}

void Card::FlipUp() {
    // Keeps a second click on the same card from making it both card1 and card2, a pair with
    // itself.
    if (isFlipped) return;
    isFlipped = true;
    if (cardImage) cardImage->SetActive(true);
    if (gamePlay) gamePlay->FlipCard(this);
}

void Card::FlipDown() {
    isFlipped = false;
    if (cardImage) cardImage->SetActive(false);
}

void Card::Register(engine::TypeRegistry& r) {
    r.Add<Card>("Level45.Card")
        .Field("cardImage", &Card::cardImage)
        .Field("cardSprite", &Card::cardSprite)
        .Field("gamePlay", &Card::gamePlay)
        .Field("id", &Card::id)
        .Field("isFlipped", &Card::isFlipped)
        .Method("FlipUp", &Card::FlipUp)
        .Method("FlipDown", &Card::FlipDown);
}

void GamePlay::FlipCard(Card* card) {
    if (!card || !CanFlipNow()) return;
    if (flippedCardCount == 0) {
        card1 = card;
        flippedCardCount = 1;
        return;
    }
    card2 = card;
    // From here until CheckPair resets the count, CanFlipNow is false and clicks turn no card.
    flippedCardCount = 2;
    // The level may be gone by the time the call comes (a pass, a reload).
    engine::Ref<GamePlay> self(this);
    TweenControl::GetInstance()->DelayCall(transform(), 1, [self] {
        if (self) self->CheckPair();
    });
}

void GamePlay::CheckPair() {
    Card* first = card1.get();
    Card* second = card2.get();
    if (first && second && first->Id() == second->Id()) {
        first->gameObject()->SetActive(false);
        second->gameObject()->SetActive(false);
        flippedCardCount = 0;
        // Starting from 8, four matches give 6, 4, 2 and 0, and 0 is what Armed waits for.
        remainCardNum -= 2;
        return;
    }
    if (first) first->FlipDown();
    if (second) second->FlipDown();
    flippedCardCount = 0;
}

void GamePlay::Win() {
    level_end::BlockInput();
    if (smallCard1) smallCard1->SetActive(true);
    if (smallCard2) smallCard2->SetActive(true);
    level_end::ShowState({0, 0, 0}, true, nullptr, 1, level_end::WinNow, 0);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level45.GamePlay")
        .Field("flippedCardCount", &GamePlay::flippedCardCount)
        .Field("smallCard1", &GamePlay::smallCard1)
        .Field("smallCard2", &GamePlay::smallCard2)
        .Field("card1", &GamePlay::card1)
        .Field("card2", &GamePlay::card2)
        .Field("remainCardNum", &GamePlay::remainCardNum)
        .Method("FlipCard", &GamePlay::FlipCard);
}

// The card must sit on the same object as the detector; without it Armed stays false.
void HorizontalSwipeDetector::Awake() { card = GetComponent<Card>(); }

bool HorizontalSwipeDetector::Armed() const {
    if (isSuccessful || !gamePlay || gamePlay->GetRemainCardNum() > 0) return false;
    return card && card->IsFlipped();
}

void HorizontalSwipeDetector::OnBeginDrag(engine::PointerEventData& e) {
    if (!Armed()) return;
    initialPointerPosition = PointerWorldHit(e);
    _dragStarted = true;
}

void HorizontalSwipeDetector::OnEndDrag(engine::PointerEventData& e) {
    // The click that ends a swipe on the face-down card turns it up before this runs; that
    // swipe began unarmed and has no start to measure from.
    const bool started = std::exchange(_dragStarted, false);
    if (!Armed() || !started) return;
    const engine::Vector3 end = PointerWorldHit(e);
    const engine::Vector2 d(end.x - initialPointerPosition.x, end.y - initialPointerPosition.y);
    const float angle = std::atan2(d.y, d.x) * 57.29578f;
    // Straight right gives 0 - 90 = -90 and straight up 90 - 90 = 0, both within a threshold of
    // 45; straight left gives 180 - 90 = 90 and fails. The length must also exceed swipeThreshold.
    if (std::fabs(angle) - 90 <= horizontalAngleThreshold &&
        (end - initialPointerPosition).magnitude() > swipeThreshold) {
        // Set before Win, so Armed refuses a later swipe.
        isSuccessful = true;
        if (gamePlay) gamePlay->Win();
        gameObject()->SetActive(false);
    }
    initialPointerPosition = end;
}

void HorizontalSwipeDetector::Register(engine::TypeRegistry& r) {
    r.Add<HorizontalSwipeDetector>("Level45.HorizontalSwipeDetector")
        .Field("swipeThreshold", &HorizontalSwipeDetector::swipeThreshold)
        .Field("horizontalAngleThreshold", &HorizontalSwipeDetector::horizontalAngleThreshold)
        .Field("gamePlay", &HorizontalSwipeDetector::gamePlay)
        .Field("initialPointerPosition", &HorizontalSwipeDetector::initialPointerPosition);
}

}  // namespace Level45
