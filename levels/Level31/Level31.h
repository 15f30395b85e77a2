#pragma once
// The shell game: the ball is shown under one of three boxes, the boxes swap five times and the
// player taps the box that hides it. Each won round is faster; on the last one the ball slips out
// from under the picked box while the cheat label is still there to rub away.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

namespace Level31 {

class GamePlay : public engine::Script {
public:
    static constexpr float kLiftY = 500;
    static constexpr float kRestY = 368;
    static constexpr float kShowSeconds = 1;
    static constexpr float kHighArc = 500;
    static constexpr float kLowArc = 235;
    static constexpr int kSwaps = 5;
    static constexpr float kSpeedUp = 0.3f;
    // The cheat holds while the label is more visible than this.
    static constexpr float kCheatAlpha = 0.25f;

    std::vector<engine::Ref<engine::RectTransform>> boxes;
    std::vector<engine::Ref<engine::Transform>> blackPoints;
    float time = 1;
    engine::Ref<engine::RectTransform> yellow;
    engine::Ref<engine::GameObject> btnStart;
    engine::Ref<engine::Transform> parentObjForYellow;
    engine::Ref<engine::Transform> parentObj;
    engine::Ref<engine::GameObject> yes;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> text0;
    int cout = 0;
    int yellowBox = 0;

    void StartBtn();
    void RandomYellowBox();
    void MoveBoxes();
    void CreateBox();
    void CheckPick(int id);
    void SetUpPosYellowWhenX10(int id);
    void CreateYesCloneInBlackPoint();
    void ChangeSpeed();

    bool won() const { return _won; }

    static void Register(engine::TypeRegistry& r);

private:
    engine::RectTransform* Box(int index) const;
    engine::Routine CheckWin();
    // Set by the last round's win: the tick and the win come once per level object.
    bool _won = false;
};

// The label rubbed by dragging over it: each drag event takes a little of its colour away.
class Box : public engine::Script, public engine::IPointerDownHandler, public engine::IDragHandler {
public:
    static constexpr float kRub = 0.03f;
    static constexpr float kRubbedTime = 0.8f;

    engine::Ref<GamePlay> gameLv31;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    engine::Ref<engine::Text> _text;
};

}  // namespace Level31
