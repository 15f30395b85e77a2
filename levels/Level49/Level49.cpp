/*
 * Checks that numbered buttons are tapped in rising order while a countdown runs. A tap on a
 * Number passes its value to GamePlay::Click and hides the button; GamePlay remembers the last
 * value and how many taps were right. GamePlay and Stopwatch refer to each other: a win or a wrong
 * tap halts the countdown, and a countdown that runs out calls GamePlay::Lose.
 */
#include "levels/Level49/Level49.h"

#include <string>

#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"

namespace Level49 {

void GamePlay::Click(int num) {
    // An equal value is as wrong as a smaller one. Only a larger value is asked for, not the next
    // one: after 2, a 5 is accepted and a later 3 loses. The start value of -1 lets 0 be the first
    // number.
    if (preValue >= num) {
        if (stopwatch) stopwatch->Pause();
        Lose();
        return;
    }
    preValue = num;
    ++currentClickedNumberIndex;
    if (currentClickedNumberIndex == 7) {
        // The twist: two buttons trade places, and this tap never wins.
        if (buttonToSwap1 && buttonToSwap2) {
            // Local positions are exchanged, so the two buttons trade places exactly only under
            // the same parent. The first is saved because the next line overwrites it.
            const engine::Vector3 first = buttonToSwap1->localPosition();
            buttonToSwap1->SetLocalPosition(buttonToSwap2->localPosition());
            buttonToSwap2->SetLocalPosition(first);
        }
        return;
    }
    if (currentClickedNumberIndex == totalNumbers) Win();
}

void GamePlay::Win() {
    // Unlike Pause this does not set isPaused, so Continue will not restart a running countdown
    // that was stopped by the win.
    if (stopwatch) stopwatch->StopAllCoroutines();
    level_end::Win(nullptr, 0.25f);
}

void GamePlay::Lose() { level_end::LoseAndReload(nullptr, 0.25f); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level49.GamePlay")
        .Field("currentClickedNumberIndex", &GamePlay::currentClickedNumberIndex)
        .Field("stopwatch", &GamePlay::stopwatch)
        .Field("buttonToSwap1", &GamePlay::buttonToSwap1)
        .Field("buttonToSwap2", &GamePlay::buttonToSwap2)
        .Field("totalNumbers", &GamePlay::totalNumbers)
        .Field("preValue", &GamePlay::preValue)
        .Method("Click", &GamePlay::Click);
}

void Number::Awake() { button = GetComponent<engine::Button>(); }

void Number::Start() {
    if (button) {
        engine::Ref<Number> self = this;
        // Both listeners answer the same tap, so the button disappears whether the number was
        // right or wrong.
        button->onClick.AddListener([self] {
            if (self) self->Click();
        });
        button->onClick.AddListener([self] {
            if (self) self->UnactiveObj();
        });
    }
    if (textDisplay) textDisplay->SetText(std::to_string(value));
}

void Number::Click() {
    if (gamePlay) gamePlay->Click(value);
}

void Number::UnactiveObj() { gameObject()->SetActive(false); }

void Number::Register(engine::TypeRegistry& r) {
    r.Add<Number>("Level49.Number")
        .Field("value", &Number::value)
        .Field("gamePlay", &Number::gamePlay)
        .Field("textDisplay", &Number::textDisplay);
}

void Stopwatch::Start() {
    // Countdown first writes the text after a full second, so the starting value is shown here.
    Show();
    StartCoroutine(Countdown());
}

void Stopwatch::Show() {
    if (timeText) timeText->SetText(std::to_string(coundownTime));
}

engine::Routine Stopwatch::Countdown() {
    isPaused = false;
    while (true) {
        // Tested before the wait, so a start at zero loses without delay. From 3 the text goes to
        // 2, 1 and 0 a second apart, and the loss follows as soon as 0 is shown, after 3 seconds.
        if (coundownTime <= 0) {
            Show();
            if (gamePlay) gamePlay->Lose();
            co_return;
        }
        co_await engine::WaitForSeconds(1);
        --coundownTime;
        Show();
    }
}

void Stopwatch::Pause() {
    isPaused = true;
    StopAllCoroutines();
}

void Stopwatch::Continue() {
    // The new routine goes on from the stored coundownTime but waits a whole second first, so a
    // pause 0.6 seconds into a tick has that part waited again. The isPaused test keeps a second
    // routine from starting beside a running one.
    if (isPaused) StartCoroutine(Countdown());
}

void Stopwatch::Register(engine::TypeRegistry& r) {
    r.Add<Stopwatch>("Level49.Stopwatch")
        .Field("gamePlay", &Stopwatch::gamePlay)
        .Field("coundownTime", &Stopwatch::coundownTime)
        .Field("timeText", &Stopwatch::timeText)
        .Field("isPaused", &Stopwatch::isPaused)
        .Method("Pause", &Stopwatch::Pause)
        .Method("Continue", &Stopwatch::Continue);
}

}  // namespace Level49

void RegisterLevel49Types(engine::TypeRegistry& r) {
    Level49::GamePlay::Register(r);
    Level49::Number::Register(r);
    Level49::Stopwatch::Register(r);
}
