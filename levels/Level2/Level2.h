#pragma once
// Tap the right object: a circle marks it and a line is drawn to it before the tick.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/time/Routine.h"
#include "levels/Level2/DrawLineSegment.h"

namespace Level2 {

class GamePlay : public engine::Script {
public:
    engine::Ref<engine::GameObject> circleIndicator;
    engine::Ref<DrawLineSegment> lineDrawer;
    bool isWin = false;

    void CheckIfWin(engine::GameObject* objToCheck);

private:
    engine::Routine WinRoutine(engine::Ref<engine::GameObject> obj);
};

}  // namespace Level2
