#pragma once
// Two scenes of the same idea, each in a level object of its own: a short chain of moves started
// by one action, and the outcome read off another object when the chain comes to its end.
//
// The cat, the cheese and the mouse: with the cat covered the mouse dares to come out for the
// cheese; uncover the cat while it is out and the cat catches it. The officer and the thief:
// once the thief is reaching for the wallet, move the newspaper away from the officer and he
// catches him in the act; too early and the thief runs off, too late and the wallet is gone.

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class Collider2D;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Level51 {

class GamePlay;

// The cat: covered from the first contact that begins on it until one ends.
class CatTrigger : public engine::Script {
public:
    bool IsCovered = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

// The spot by the mouse hole, in front of everything near it: the cheese dropped on it stays.
class CheeseDropDetector : public engine::Script, public engine::IDropHandler {
public:
    engine::Ref<GamePlay> gamePlay;

    void OnDrop(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);
};

class Mouse : public engine::Script {
public:
    engine::Vector3 initPosition;

    engine::Vector3 GetInitPoistion() const { return initPosition; }

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class GamePlay : public engine::Script {
public:
    static constexpr float kRunSeconds = 1;
    static constexpr float kEatSeconds = 1.5f;

    engine::Ref<Mouse> mouse;
    engine::Ref<CatTrigger> cat;
    engine::Ref<engine::Transform> cheeseTransform;
    bool isCheeseDropped = false;
    bool IsMouseMoved = false;
    bool isWon = false;
    bool isLost = false;

    void CheeseDropped() { isCheeseDropped = true; }
    // The mouse faces the cheese: mirrored while it stands left of it.
    void UpdateMouseLookDirection();
    void MoveMouseBackToInitPosition();
    void Win();
    void Lose();

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;

private:
    void MoveMouseToCheese();
};

class Police;

class Thief : public engine::Script {
public:
    static constexpr float kReachSeconds = 1;
    static constexpr float kTakeSeconds = 1;
    static constexpr float kRunSeconds = 2;
    static constexpr float kRunDistance = 4;

    engine::Ref<engine::Sprite> _catchedSprite;
    engine::Ref<engine::GameObject> _smile;
    engine::Ref<Police> _police;
    bool IsNormal = true;
    bool isCatched = false;
    // The thief's loss is shown once.
    bool isLost = false;

    // Goes for `target` (half a unit to its right) unless he is at it already; a second after
    // reaching it the wallet is gone and the level lost, unless he was caught first.
    void Steal(engine::Transform* target);
    // Seen before he went for anything: he turns and runs off, and the level is lost.
    void Escape();
    // Caught in the act: he stops where he is and looks it.
    void Catched();

    static void Register(engine::TypeRegistry& r);

private:
    void LoseAt(engine::Vector3 at);
};

// The officer, held back by `objToTrigger` until it is moved off him.
class Police : public engine::Script {
public:
    static constexpr float kCatchSeconds = 1;

    engine::Ref<engine::GameObject> objToTrigger;
    engine::Ref<Thief> thief;
    bool isTriggered = false;

    void OnTriggerExit2D(engine::Collider2D* other) override;
    void CatchThief();

    static void Register(engine::TypeRegistry& r);
};

// Raises `response` the first time `objToTrigger` leaves it.
class TriggerExitEventForGivenObj : public engine::Script {
public:
    engine::BoundEvent response;
    engine::Ref<engine::GameObject> objToTrigger;
    bool isTriggered = false;

    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level51
