#pragma once
// Level 49: tap the numbers in rising order before the countdown ends. After the seventh right
// tap two of the buttons swap places.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

namespace Level49 {

class Stopwatch;

class GamePlay : public engine::Script {
public:
    int currentClickedNumberIndex = 0;
    engine::Ref<Stopwatch> stopwatch;
    engine::Ref<engine::RectTransform> buttonToSwap1;
    engine::Ref<engine::RectTransform> buttonToSwap2;
    int totalNumbers = 0;
    int preValue = -1;

    // Called by a number button with its value.
    void Click(int num);
    void Win();
    void Lose();

    static void Register(engine::TypeRegistry& r);
};

class Number : public engine::Script {
public:
    int value = 0;
    engine::Ref<GamePlay> gamePlay;
    engine::Ref<engine::Text> textDisplay;
    engine::Ref<engine::Button> button;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;

private:
    void Click();
    void UnactiveObj();
};

class Stopwatch : public engine::Script {
public:
    engine::Ref<GamePlay> gamePlay;
    int coundownTime = 0;
    engine::Ref<engine::Text> timeText;
    bool isPaused = false;

    void Pause();
    // Bound.
    void Continue();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    engine::Routine Countdown();
    void Show();
};

}  // namespace Level49
