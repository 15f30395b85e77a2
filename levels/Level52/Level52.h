#pragma once
// The claw machine: a coin in the slot buys one go of the claw, which always lets the teddy
// slip back. The teddy carried by hand to the prize chute wins; the last go spent, the level
// starts again.

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Collision2D;
class TypeRegistry;
}  // namespace engine

namespace Level52 {

// The carriage buttons: each held press steps it 0.1 units per 0.1 s until released.
class GamePlay : public engine::Script {
public:
    static constexpr float kStep = 0.1f;
    static constexpr float kStepSeconds = 0.1f;

    engine::Ref<engine::Transform> tractorHead;

    void MoveLeftRight(int moveRight);
    void StopMoveLeftRight();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class Teddy;

// A coin: dropped on the slot it buys a go, dropped anywhere else it slides home.
class Coin : public engine::Script,
             public engine::IPointerDownHandler,
             public engine::IPointerUpHandler {
public:
    static constexpr float kBackSeconds = 0.8f;

    engine::Ref<Teddy> teddy;
    engine::Vector3 startPos;
    bool isTriggerCoin = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// The carriage: stopped flush against the machine's sides, and sent home after each go.
class Tractor : public engine::Script {
public:
    static constexpr float kHomeSeconds = 2;
    // Gap left to a side it ran into, in its parent's units.
    static constexpr float kClearance = 4;

    engine::Ref<engine::Transform> coins;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::RectTransform> rectDayMoc;
    float startPosTractor = 0;
    // The last go spent: the game is over and the level loads again.
    bool isLost = false;

    void MoveTractorToStartPos();
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class Teddy : public engine::Script,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler {
public:
    static constexpr float kBackSeconds = 2;

    float speed = 2;
    engine::Ref<engine::RectTransform> dayMoc;
    engine::Ref<engine::Image> mocKeo;
    engine::Ref<engine::Transform> hop;
    engine::Ref<Tractor> tractor;
    engine::Ref<engine::RectTransform> pointDis;
    engine::Ref<engine::Sprite> spriteStart;
    engine::Ref<engine::Sprite> spriteAfter;
    bool isTriggerMoc = false;
    bool isCanMove = false;
    float distance = 0;
    float sizeDayMoc = 0;
    float time = 0;
    float vector = 1;
    engine::Vector3 startPos;
    float startPosTractor = 0;
    bool IsCoinTrigger = false;

    // The grab button: one go of the claw for the coin in the slot.
    void TeddyPick();
    // Won by the drop on the chute; nothing more happens after it.
    bool isWon() const { return _isWon; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;

private:
    void MoveTeddyToStart();
    bool IsOver() const { return _isWon || (tractor && tractor->isLost); }

    bool _isWon = false;
};

}  // namespace Level52
