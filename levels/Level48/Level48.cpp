/*
 * Counts taps on balls down and declares the win once no ball has taps left. Each ClickableBall
 * keeps its own count and calls GamePlay::CheckIfWin after every tap that lowers it; GamePlay
 * holds no tally and looks through its list again each time. ClickCounter stands apart and has no
 * part in the win.
 */
#include "levels/Level48/Level48.h"

#include <string>

#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"

namespace Level48 {

void ClickableBall::Start() {
    if (_ballNumberTxt) _ballNumberTxt->SetText(std::to_string(_targetClicks));
    // Before this runs the count is 0, which IsFinished already reads as done.
    _currentClick = _targetClicks;
}

void ClickableBall::Click() {
    // Taps on a finished ball stop here, so the count cannot go below zero and the win check is
    // not run again by that ball.
    if (_currentClick <= 0) return;
    --_currentClick;
    if (_ballNumberTxt) _ballNumberTxt->SetText(std::to_string(_currentClick));
    if (_gameplay) _gameplay->CheckIfWin();
}

void ClickableBall::Register(engine::TypeRegistry& r) {
    r.Add<ClickableBall>("Level48.ClickableBall")
        .Field("_ballNumberTxt", &ClickableBall::_ballNumberTxt)
        .Field("_targetClicks", &ClickableBall::_targetClicks)
        .Field("_gameplay", &ClickableBall::_gameplay)
        .Method("Click", &ClickableBall::Click);
}

void GamePlay::CheckIfWin() {
    // One unfinished ball is enough to leave; empty slots in the list do not hold the win back.
    for (const engine::Ref<ClickableBall>& ball : balls)
        if (ball && !ball->IsFinished()) return;
    level_end::DisplayWin(gameObject(), transform());
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level48.GamePlay").Field("balls", &GamePlay::balls);
}

void ClickCounter::Reset() {
    clickCount = 0;
    if (clickCountText) clickCountText->SetText("0");
}

void ClickCounter::Increase() {
    ++clickCount;
    // With canSkip on and skipOverNumber 5, the fourth tap shows 4, the fifth 8 and the sixth 9.
    // Only the text is shifted; clickCount stays the true number.
    const int shown = canSkip && clickCount >= skipOverNumber ? clickCount + 3 : clickCount;
    if (clickCountText) clickCountText->SetText(std::to_string(shown));
}

void ClickCounter::Register(engine::TypeRegistry& r) {
    r.Add<ClickCounter>("Level48.ClickCounter")
        .Field("clickCountText", &ClickCounter::clickCountText)
        .Field("canSkip", &ClickCounter::canSkip)
        .Field("skipOverNumber", &ClickCounter::skipOverNumber)
        .Field("clickCount", &ClickCounter::clickCount)
        .Method("Reset", &ClickCounter::Reset)
        .Method("Increase", &ClickCounter::Increase);
}

}  // namespace Level48

void RegisterLevel48Types(engine::TypeRegistry& r) {
    Level48::ClickableBall::Register(r);
    Level48::GamePlay::Register(r);
    Level48::ClickCounter::Register(r);
}
