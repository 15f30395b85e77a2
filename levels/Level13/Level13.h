#pragma once
// A box of balls in an orchard: each left tilt of the phone, armed by holding it upright or by a
// touch on the box, throws three balls out, and the third tilt wins. A second way: touch the box,
// turn the phone upside down so the apple hidden in it rolls out, and tap the apple.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerHandlers.h"
#include "levels/TextsGamePlay.h"

namespace engine {
class TypeRegistry;
}

namespace Level13 {

// Hands the level's win and hint texts over; the riddle itself is in the pieces below.
class GamePlay : public level_end::TextsGamePlay {
public:
    static void Register(engine::TypeRegistry& r);
};

class BoxCircle : public engine::Script, public engine::IPointerDownHandler {
public:
    // The ball each tilt copies, and where the copies go.
    engine::Ref<engine::GameObject> circle;
    engine::Ref<engine::Transform> gameLv13;
    bool isCanAcce = false;
    int countAcce = 0;
    // The world point of the screen's top-right corner.
    engine::Vector3 bound;

    void OnPointerDown(engine::PointerEventData& e) override;
    void CreateCircle();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;
};

class Apple : public engine::Script {
public:
    // Where the apple goes once it has rolled out.
    engine::Ref<engine::Transform> transPr;
    bool _isBoxOpened = false;
    bool _isCheckAccen = false;

    // Bound: the box has been touched, so turning the phone over lets the apple out.
    void SetBoxOpen();
    // Bound to a tap on the apple.
    void CheckWin();

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;

private:
    void Landed();
};

// The decoys: a tap on one is a wrong answer.
class Others : public engine::Script {
public:
    void CheckWrong();

    static void Register(engine::TypeRegistry& r);
};

// Taps on the see-through parts of the tree reach what lies behind it.
class Tree : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

}  // namespace Level13
