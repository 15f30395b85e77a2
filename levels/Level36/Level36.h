#pragma once
// Two scenes of one riddle, each in a level object of its own.
// The race: runners and cats run right on gravity-free bodies; traps, tapped to grow and dragged
// into a cat's lane, catch the cats; a cat at the finish line loses, the marked runner wins.
// The rabbit and the tortoise: a quick upward flick takes the shell off the tortoise, which then
// dashes ahead of the rabbit.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class TypeRegistry;
}  // namespace engine

namespace Level36 {

// A runner or a cat: runs right at `moveSpeed` from its first frame.
class MoveForward : public engine::Script {
public:
    float moveSpeed = 1;
    engine::Vector2 currentVelocity;

    void StopMoving();
    void ContinueMoving();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    engine::Rigidbody2D* Body() const;
};

// Marks a cat.
class Cat : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);
};

// A trap, dragged by its MObject: a tap grows it once; the first cat it touches is caught and
// the trap stays where it is for good.
class Trap : public engine::Script, public engine::IPointerDownHandler {
public:
    float targetScale = 1;
    float scaleTime = 0.15f;
    bool hasCatched = false;
    bool isScale = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;

private:
    bool _growing = false;
    float _t = 0;
};

// The finish line: the runner marked WinObj wins, a cat loses. The first of the two ends the
// race: every mover stops and later arrivals are ignored.
class WinLineTrigger : public engine::Script {
public:
    engine::Ref<engine::GameObject> endedLevel;
    bool isEnded = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

private:
    void StopEveryMover();
};

// The tortoise's shell: comes off on one drag step longer than
// `dragDistanceToMoveTortoiseshellUp` within `allowedDragAngle` degrees of straight up.
class MoveUpTortoiseshell : public engine::Script,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler {
public:
    float dragDistanceToMoveTortoiseshellUp = 2;
    float allowedDragAngle = 20;
    engine::Vector3 previousDragPosition;
    bool isMovedUp = false;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    // The step from the last drag position to `at`, taking the shell off when it is a flick.
    void DragTo(engine::Vector3 at);

    static void Register(engine::TypeRegistry& r);
};

// The rabbit and the tortoise: the level object binds Win (the shell flown away) and Lose (the
// rabbit at its goal); whichever comes first ends the level.
class GamePlay : public engine::Script {
public:
    engine::Ref<engine::Rigidbody2D> rabbit;
    engine::Ref<engine::Rigidbody2D> tortoise;
    bool isWin = false;
    bool isEnded = false;

    void Win();
    void Lose();

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level36
