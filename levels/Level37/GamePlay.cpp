/*
 * Plays a pretend listening test in two rounds. The start button counts a round, swaps the idle
 * microphone for the live one and starts a coroutine that fills the bar; when the bar is full the
 * OK button appears, and its handler uses the count to choose between another round and the win.
 */
#include "levels/Level37/GamePlay.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"

namespace Level37 {

namespace {
// Unbound references are skipped, so a scene lacking one of the objects still runs.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void GamePlay::Start() { level_end::HandOverTexts(winText, hintText); }

void GamePlay::BtnStart() {
    // BtnOK reads this count to tell the first round from the second, so it goes up once per
    // start.
    ++countClick;
    Show(microphoneStatic, false);
    Show(microphone, true);
    Show(btnStart, false);
    Show(text, false);
    Show(loadBar, true);
    StartCoroutine(FillBar());
}

// The only place that shows btnOK: if the bar has no image, the coroutine ends early and the round
// cannot be answered.
engine::Routine GamePlay::FillBar() {
    engine::Image* bar =
        orangeBar ? orangeBar->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (!bar) {
        engine::Debug::LogWarning("Level37: the bar has no image to fill");
        co_return;
    }
    engine::Ref<engine::Image> fill(bar);
    fill->SetFillAmount(0);
    // A full bar in 3 s of game time.
    while (fill && fill->fillAmount() < 1) {
        // A frame of 0.02 s adds about 0.0067, so the bar takes some 150 such frames. The loop
        // tests the reference again after each wait, since the image may be gone by then.
        fill->SetFillAmount(fill->fillAmount() + engine::Time::deltaTime() / 3);
        co_await engine::NextFrame();
    }
    Show(loadBar, false);
    if (fill) fill->SetFillAmount(0);
    Show(btnOK, true);
}

void GamePlay::BtnOK() {
    if (countClick == 1) {
        Show(text, true);
        Show(microphone, false);
        // The idle microphone comes back with the prompt, or the stand would be empty.
        Show(microphoneStatic, true);
        Show(btnStart, true);
        Show(btnOK, false);
    } else if (countClick == 2) {
        Show(btnStart, true);
        Show(btnOK, false);
        level_end::Win(nullptr);
    }
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level37.GamePlay")
        .Field("microphoneStatic", &GamePlay::microphoneStatic)
        .Field("btnStart", &GamePlay::btnStart)
        .Field("btnOK", &GamePlay::btnOK)
        .Field("microphone", &GamePlay::microphone)
        .Field("text", &GamePlay::text)
        .Field("loadBar", &GamePlay::loadBar)
        .Field("orangeBar", &GamePlay::orangeBar)
        .Field("countClick", &GamePlay::countClick)
        .Field("winText", &GamePlay::winText)
        .Field("hintText", &GamePlay::hintText)
        .Method("BtnStart", &GamePlay::BtnStart)
        .Method("BtnOK", &GamePlay::BtnOK);
}

}  // namespace Level37
