#pragma once
// Memory cards: two at a time, equal pairs vanish. The card left without a pair is swiped off
// the table once every pair is gone.

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class TypeRegistry;
}

namespace Level45 {

class GamePlay;

class Card : public engine::Script, public engine::IPointerClickHandler {
public:
    // The face, shown while the card is up.
    engine::Ref<engine::GameObject> cardImage;
    engine::Ref<engine::Sprite> cardSprite;
    engine::Ref<GamePlay> gamePlay;
    // Equal ids make a pair.
    int id = 0;
    bool isFlipped = false;

    int Id() const { return id; }
    bool IsFlipped() const { return isFlipped; }

    void OnPointerClick(engine::PointerEventData& e) override;
    void FlipUp();
    void FlipDown();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class GamePlay : public engine::Script {
public:
    int flippedCardCount = 0;
    engine::Ref<engine::GameObject> smallCard1;
    engine::Ref<engine::GameObject> smallCard2;
    engine::Ref<Card> card1;
    engine::Ref<Card> card2;
    // Cards still to be paired.
    int remainCardNum = 8;

    bool CanFlipNow() const { return flippedCardCount < 2; }
    int GetRemainCardNum() const { return remainCardNum; }
    void FlipCard(Card* card);
    void Win();

    static void Register(engine::TypeRegistry& r);

private:
    void CheckPair();
};

class HorizontalSwipeDetector : public engine::Script,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
public:
    // World units the finger must travel.
    float swipeThreshold = 0.03f;
    // Degrees; with 45 every direction counts but the quarter around straight left.
    float horizontalAngleThreshold = 45;
    engine::Ref<GamePlay> gamePlay;
    engine::Vector3 initialPointerPosition;
    engine::Ref<Card> card;
    bool isSuccessful = false;

    void OnBeginDrag(engine::PointerEventData& e) override;
    // Only the two ends of the swipe count; this makes the card the drag target.
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;

private:
    bool Armed() const;

    // Set by a begin-drag taken while armed; a swipe is measured only from such a start.
    bool _dragStarted = false;
};

}  // namespace Level45
