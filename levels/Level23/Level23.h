#pragma once
// The little basket: pinch it to its largest size and fire the ball into it, or let the bow's
// arrow fly once the grown basket stands in its way. A ball fired at the small basket falls
// short and the level starts again, unless it is caught in flight.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

namespace Level23 {

// The level's one ending: whichever way ends it first, the others find it ended.
class GamePlay : public engine::Script {
public:
    bool isWin = false;

    // The win, once, with its tick under `transformParam`.
    void Win(engine::Transform* transformParam);
    // Claims the ending: true the first time only.
    bool TryEnd();
    bool IsEnded() const { return isWin; }

    static void Register(engine::TypeRegistry& r);
};

// The basket (with its pinch zoom): keeps the spot where a missed ball lands beside itself.
class Ro : public engine::Script {
public:
    engine::Ref<engine::Transform> losePositionTrans;
    engine::Vector2 fromHereToLosePosition;
    bool isSet = false;

    // Bound: the landing spot goes back beside the basket.
    void RestoreToInitialRelativePosition();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class Ball : public engine::Script,
             public engine::IPointerDownHandler,
             public engine::IPointerClickHandler {
public:
    engine::Ref<engine::RectTransform> winMounthTarget;
    engine::Ref<engine::RectTransform> winTarget;
    engine::Ref<engine::Transform> loseTarget;
    engine::Ref<engine::Transform> ro;
    engine::Ref<GamePlay> gamePlay;
    bool hasFired = false;
    // Down in the basket or on the ground: taps on it do nothing more.
    bool hasLanded = false;

    // Bound: the ball flies, once.
    void Fire();
    // Bound: the ball stops where it is.
    void StopMoving();
    // The press is the ball's own: once fired it flies inside the basket, whose pinch would
    // take the press and so the click.
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;

private:
    bool TryEnd();
    void Landed(bool inBasket);
};

class MoveForwardArrow : public engine::Script {
public:
    float moveSpeed = 10;
    engine::Ref<engine::RectTransform> moveArea;
    engine::Ref<GamePlay> gamePlay;
    engine::Ref<engine::RectTransform> rectTransform;
    float maxXBoundary = 0;
    engine::Vector3 initialPosition;
    // Waiting on the bow.
    bool onBown = true;
    bool isWin = false;

    // Bound: the arrow flies.
    void Activate();
    // Back on the bow, waiting.
    void Reset();
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace Level23
