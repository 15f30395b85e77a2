#pragma once
// Four glasses under a dark film: each is rubbed clean with a finger, and the fourth clean glass
// wins.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

namespace Level30 {

class GamePlay : public engine::Script {
public:
    bool isWin = false;
    int cleanGlassNums = 0;

    // One more glass is clean; the fourth wins once.
    void IncreaseCleanGlass();
    // A win from outside the glasses, once.
    void Win();
    void DisplayWinAnimation();

    static void Register(engine::TypeRegistry& r);
};

// One glass: the film's alpha drops with the distance the finger rubs over it, each drag event
// taking off no more than `maxDecreaseAmountEachDrag`. The first drag event after the alpha has
// gone below zero counts the glass clean and removes this component.
class SwipeableObject : public engine::Script,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler {
public:
    float fadeoutSpeed = 2;
    engine::Ref<engine::Image> darkMask;
    engine::Ref<GamePlay> gamePlay;
    float maxDecreaseAmountEachDrag = 0;
    engine::Vector3 previousPointerPosition;
    float decreaseAmountEachDrag = 0;
    bool isFinished = false;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level30
