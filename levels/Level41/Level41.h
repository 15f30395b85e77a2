#pragma once
// The car park: turn and drive the car with held buttons, scroll to the second row of spaces at
// the right edge, and park in a space that is really free. Parked cars stay put; a wheelchair
// standing in a space can be dragged out of it, and only then is the space free.

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/TextsGamePlay.h"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace Level41 {

class GamePlay : public level_end::TextsGamePlay {
public:
    // The screen shows the second row of spaces.
    bool isMovedRight = false;
    // Driving is over (the car has reached a space).
    bool isBackgroundMoving = false;
    engine::Ref<engine::GameObject> car;
    // The game is over.
    bool isWin = false;

    static void Register(engine::TypeRegistry& r);
};

// One control of the car: the two turn buttons and the drive button each carry one. Held, it
// repeats a 0.1 s step until released.
class Button : public engine::Script {
public:
    static constexpr float kStepSeconds = 0.1f;

    // Degrees a turn step.
    float speed = 10;
    engine::Ref<engine::RectTransform> rectCar;
    engine::Ref<GamePlay> game41;
    // The other turn button, which takes no touches while this one turns.
    engine::Ref<engine::Image> opposite;
    // The top-right corner of the screen in world units.
    engine::Vector3 bound;
    bool isCanRotate = false;
    bool isCanMove = false;

    void ClickBtnRotate(int vector);
    void RotateCar(int vector);
    void StopRotate();
    // `pointGoing` rides ahead of the car: each step takes the car to where it is.
    void MoveCar(engine::Transform* pointGoing);
    void MoveUp(engine::Transform* pointGoing);
    void StopMove() { isCanMove = false; }
    // The car may go to `pointGoing`: off the screen only on the side that scrolls, never at
    // the top or the bottom.
    bool CheckLimit(const engine::Transform* pointGoing) const;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    // Each press starts a run of steps of its own; a step of an older run stops there, so a
    // quick release and press never drives two runs at once.
    int _rotateRun = 0;
    int _moveRun = 0;
    void RotateStep(int vector, int run);
    void MoveStep(engine::Transform* pointGoing, int run);
};

// On the car: touching an edge scrolls the car park one screen over and back, car and all.
class Car : public engine::Script {
public:
    static constexpr float kScrollSeconds = 2;

    engine::Ref<engine::GameObject> right;
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<GamePlay> gameLv41;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // Logs how far the car stands from `trPr` and answers whether it is parked on it.
    bool CheckWin(engine::Transform* trPr);

    static void Register(engine::TypeRegistry& r);

private:
    bool _isMoveRighted = false;
    bool _isCanMove = false;
    // The width the background scrolls: the canvas's.
    float ScreenWidth() const;
};

// The pictures a space can show: 0 the wheelchair, 1..5 the parked cars.
class StoreObj : public engine::Script {
public:
    engine::Ref<engine::Sprite> xelan;
    engine::Ref<engine::Sprite> blue;
    engine::Ref<engine::Sprite> red;
    engine::Ref<engine::Sprite> silver;
    engine::Ref<engine::Sprite> violet;
    engine::Ref<engine::Sprite> yellow;

    // `img` shows picture i at its own size; any other i leaves it as it is.
    void SetImg(engine::Image* img, int i);

    static void Register(engine::TypeRegistry& r);
};

// A wheelchair picture: its look, and the drag and the collider that let it leave its space.
void MakeMovable(engine::Image* img, StoreObj* store);

// The spaces of the first screen: at most `numXeLan` wheelchairs and `numCars` parked cars by
// coin toss, the rest of the other kind once one budget is spent.
class MainPos : public engine::Script {
public:
    // A whole number in [min, max).
    using Draw = std::function<int(int min, int max)>;

    std::vector<engine::Ref<engine::Image>> imgCars;
    engine::Ref<StoreObj> store;
    int numCars = 2;
    int numXeLan = 2;

    // The picture of the next space, spending the budgets.
    static int NextIndex(int& numCars, int& numXeLan, const Draw& draw);

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// The spaces of the second screen: any picture, by chance.
class ExtraPos : public engine::Script {
public:
    std::vector<engine::Ref<engine::Image>> imgCars;
    engine::Ref<StoreObj> store;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class TriggerElement;

// On a picture that can stand in a space: the space counts it while they overlap.
class TriggerObjss : public engine::Script {
public:
    engine::Ref<engine::GameObject> objCanTrigger;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

private:
    // The space `other` is, or null (logged when it is one without its counter).
    TriggerElement* SpaceOf(engine::Collider2D* other) const;
};

// A parking space. It starts taken and is free only once every picture over it has left; the
// car reaching it ends the game, won when it is free.
class TriggerElement : public engine::Script {
public:
    bool isTrigger = true;
    engine::Ref<GamePlay> game;
    int count = 0;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level41
