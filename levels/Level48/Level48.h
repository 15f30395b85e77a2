#pragma once
// Level 48: every ball shows a number; tap each ball down to zero. A tap counter beside the
// balls jumps three numbers ahead once it passes a set count, to throw the player off.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

namespace Level48 {

class GamePlay;

class ClickableBall : public engine::Script {
public:
    engine::Ref<engine::Text> _ballNumberTxt;
    int _targetClicks = 0;
    engine::Ref<GamePlay> _gameplay;
    int _currentClick = 0;

    // Bound to the ball's button.
    void Click();
    bool IsFinished() const { return _currentClick <= 0; }

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class GamePlay : public engine::Script {
public:
    std::vector<engine::Ref<ClickableBall>> balls;

    void CheckIfWin();

    static void Register(engine::TypeRegistry& r);
};

class ClickCounter : public engine::Script {
public:
    engine::Ref<engine::Text> clickCountText;
    bool canSkip = false;
    int skipOverNumber = 0;
    int clickCount = 0;

    // Bound.
    void Reset();
    // Bound. From skipOverNumber on the display runs three ahead of the real count.
    void Increase();

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level48
