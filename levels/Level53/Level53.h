/*
 * Two scripts are linked both ways here: a balloon takes its own pointer clicks and refers to the
 * controller, and the controller lists the balloons. A balloon carries its id, its clicked flag
 * and its canvas group, while the progress index and the positions are held once, in the
 * controller. The check is handed the balloon itself, so the controller can read the id and the
 * flag straight from it.
 */
#pragma once
// Level 53: a hand taps the balloons in order; once they have moved, tap them in the same order.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

namespace Level53 {

// Named ahead because BalloonButton refers to GamePlay, which is defined further down and itself
// lists BalloonButtons.
class GamePlay;

class BalloonButton : public engine::Script, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> numberGameObj;
    engine::Ref<engine::Text> numText;
    engine::Ref<GamePlay> gamePlay;
    bool isClicked = false;
    // Starts at 0 on every balloon, so ids tell balloons apart only after distinct values are set.
    int id = 0;

    void OnPointerClick(engine::PointerEventData& e) override;
    void SetNum(int num);
    void SetNumTextActive(bool state);
    void Reset();
    void BlockClick();
    void UnblockClick();
    void SetId(int value) { id = value; }
    int GetId() const { return id; }

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

class GamePlay : public engine::Script {
public:
    std::vector<engine::Ref<BalloonButton>> balloons;
    engine::Ref<engine::RectTransform> hand;
    engine::Ref<engine::CanvasGroup> watchBtn;
    engine::Vector2 initialHandPos;
    int curBalloonIndex = 0;
    std::vector<engine::Vector2> poss;

    // Bound to the watch button.
    void PlayPattern();
    void CheckWin(BalloonButton* balloonButton);
    void ResetGame();
    void BlockBalloons();
    void UnblockBallons();
    void RandomBallons();
    // Bound.
    void OnHintUsed();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    engine::Routine Pattern();
    void PatternDone();
};

// Marks the balloons' frame in the level object.
class BallonGrid : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level53
