/*
 * Level endings are passed on to the shell's shared objects, which are looked up at the moment of
 * the call and skipped when absent. Win and LoseAndReload are built from the same pieces: block
 * the input, show the icon, and let a callback finish the job. The DisplayWin and DisplayLose
 * calls go instead to a display found on the given object.
 */
#include "levels/LevelEnd.h"

#include <utility>

#include "base/TweenControl.h"
#include "engine/core/GameObject.h"
#include "shell/GameManager.h"
#include "shell/LevelCommon.h"
#include "shell/LevelEndedDisplay.h"
#include "shell/LevelManager.h"

namespace level_end {

namespace {

LevelCommon* Common() { return LevelCommon::levelCommon.get(); }

// A null object and an object without the component give the same null, so callers need one test.
LevelEndedDisplay* EndedDisplay(const engine::GameObject* obj) {
    return obj ? obj->GetComponent<LevelEndedDisplay>() : nullptr;
}

}  // namespace

// Also handed to ShowState as a callback, so the manager is looked up when the delay is over, not
// when the win begins.
void WinNow() {
    if (GameManager::Instance) GameManager::Instance->Win();
}

void ReloadNow() {
    if (LevelManager::Instance) LevelManager::Instance->LoadCurrentLevel(true);
}

void BlockInput() {
    if (GameManager::Instance) GameManager::Instance->BlockUI();
}

void UnblockInput() {
    if (GameManager::Instance) GameManager::Instance->UnBlockUI();
}

void ShowState(engine::Vector3 pos, bool isWin, engine::Transform* trans, float delay,
               Callback callBack, float delayCallBack) {
    // With no LevelCommon, callBack is dropped and not run, so nothing that must happen should
    // depend on it alone.
    if (auto* c = Common())
        c->ShowState(pos, isWin, trans, delay, std::move(callBack), delayCallBack);
}

void ShowStateWithPosition(engine::Vector3 pos, bool isWin, engine::Transform* trans, float delay,
                           Callback callBack, float delayCallBack) {
    if (auto* c = Common())
        c->ShowStateWithPosition(pos, isWin, trans, delay, std::move(callBack), delayCallBack);
}

void Win(engine::Transform* parent, float delay, float delayCallBack) {
    // Blocked before the icon is asked for, so that taps during the delays cannot start a second
    // ending.
    BlockInput();
    ShowState(engine::Vector3::zero, true, parent, delay, WinNow, delayCallBack);
}

void Cross(engine::Transform* parent) {
    ShowState(engine::Vector3::zero, false, parent, 0, nullptr, 0);
}

void LoseAndReload(engine::Transform* parent, float delay) {
    BlockInput();
    // The last 0 reloads as soon as the cross has gone; `delay` only holds back the cross.
    ShowState(engine::Vector3::zero, false, parent, delay, ReloadNow, 0);
}

void CrossAt(engine::Vector3 at) { ShowStateWithPosition(at, false, nullptr, 0, nullptr, 0); }

void SlideHome(engine::Transform* item, engine::Vector3 startLocal) {
    if (item) TweenControl::GetInstance()->MoveLocal(item, startLocal, 0.5f);
}

bool Available() { return Common() != nullptr; }

// Win needs both: the manager blocks the input and takes the win, and LevelCommon shows the tick
// and runs the callback.
bool ShellReady() { return Common() != nullptr && GameManager::Instance; }

bool IsWin() {
    const LevelCommon* c = Common();
    return c && c->isWin;
}

void SetIsWin(bool isWin) {
    if (auto* c = Common()) c->isWin = isWin;
}

bool HasEndedDisplay(const engine::GameObject* obj) { return EndedDisplay(obj) != nullptr; }

void DisplayWin(engine::GameObject* obj, engine::Transform* parent) {
    // Passes no delay, which leaves the timing to the display's own Win.
    if (auto* display = EndedDisplay(obj)) display->Win(parent);
}

void DisplayWin(engine::GameObject* obj, engine::Transform* parent, float delay) {
    if (auto* display = EndedDisplay(obj)) display->Win(parent, delay);
}

void DisplayLose(engine::GameObject* obj, engine::Transform* parent, engine::Vector3 at) {
    if (auto* display = EndedDisplay(obj))
        display->DisplayLose(parent, std::optional<engine::Vector3>(at));
}

void ChangeText(engine::Text* text, const std::string& conditionWin, engine::GameObject* button) {
    if (auto* c = Common()) c->ChangeText(text, conditionWin, button);
}

void UpDownNumber(engine::Text* text, const std::string& conditionWin, engine::GameObject* button) {
    if (auto* c = Common()) c->UpDownNumber(text, conditionWin, button);
}

void HandOverTexts(const std::string& winText, const std::string& tipText) {
    // Texts handed over before the LevelManager exists are not kept for later.
    if (!LevelManager::Instance) return;
    LevelManager::Instance->winText = winText;
    LevelManager::Instance->tipText = tipText;
}

}  // namespace level_end
