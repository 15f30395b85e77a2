/*
 * Gives levels ready-made endings, each drawn by the shared LevelCommon with the follow-up passed
 * as a callback. A win leads to GameManager::Win, LoseAndReload leads to a fresh load of the
 * level, and DisplayLose has no follow-up. Endings that win or reload block input before the icon
 * is asked for. The flags isWin and isLosed let only the first Win or LoseAndReload through, while
 * the Display methods can be repeated.
 */
#include "shell/LevelEndedDisplay.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "shell/GameManager.h"
#include "shell/LevelCommon.h"
#include "shell/LevelManager.h"

namespace {

void Block() {
    if (GameManager::Instance) GameManager::Instance->BlockUI();
}

void WinNow() {
    if (GameManager::Instance) GameManager::Instance->Win();
}

void ReloadNow() {
    if (LevelManager::Instance) LevelManager::Instance->LoadCurrentLevel(true);
}

LevelCommon* Common() { return LevelCommon::levelCommon.get(); }

}  // namespace

void LevelEndedDisplay::Win(engine::Transform* transformParam) {
    if (isWin) return;
    // Set before the animation starts, so a second Win while the tick is still playing is ignored
    // and the level is won once.
    isWin = true;
    DisplayWinAnimation(transformParam, {0, 0, 0});
}

void LevelEndedDisplay::Win(engine::Transform* trans, float delay) {
    if (isWin) return;
    isWin = true;
    DisplayWinAnimation(trans, {0, 0, 0}, delay);
}

// pos is a point in world space, placed at z 0. With no parent given, the tick hangs under the
// LevelCommon object.
void LevelEndedDisplay::Win(engine::Vector2 pos) {
    if (isWin) return;
    isWin = true;
    Block();
    if (auto* c = Common())
        c->ShowStateWithPosition({pos.x, pos.y, 0}, true, nullptr, 0, WinNow, 0);
}

void LevelEndedDisplay::DisplayWinAnimation(engine::Transform* transformParam,
                                            engine::Vector3 position) {
    DisplayWinAnimation(transformParam, position, 0);
}

void LevelEndedDisplay::DisplayWinAnimation(engine::Transform* transformParam,
                                            engine::Vector3 position, float delay) {
    // Input is blocked from the call on, through the delay as well. With a delay of 0.5 the tick
    // is gone, and Win runs, at about 1.9 s.
    Block();
    if (auto* c = Common()) c->ShowState(position, true, transformParam, delay, WinNow, 0);
}

void LevelEndedDisplay::DisplayLose(engine::Transform* parent) { DisplayLose(parent, 0.0f); }

// Neither blocks input nor passes a callback, so the player can go on trying while the cross
// shows.
void LevelEndedDisplay::DisplayLose(engine::Transform* parent, float delay) {
    if (auto* c = Common()) c->ShowState({0, 0, 0}, false, parent, delay, nullptr, 0);
}

void LevelEndedDisplay::DisplayLose(engine::Vector2 pos) {
    if (auto* c = Common())
        c->ShowStateWithPosition({pos.x, pos.y, 0}, false, nullptr, 0, nullptr, 0);
}

// pos is read in world space, and parent only decides what the cross hangs under. Without a pos
// the cross stands at the world origin.
void LevelEndedDisplay::DisplayLose(engine::Transform* parent, std::optional<engine::Vector3> pos) {
    if (auto* c = Common())
        c->ShowStateWithPosition(pos.value_or(engine::Vector3{0, 0, 0}), false, parent, 0, nullptr,
                                 0);
}

void LevelEndedDisplay::LoseAndReload(engine::Transform* transform) {
    LoseAndReload(transform, 0.0f);
}

void LevelEndedDisplay::LoseAndReload(engine::Transform* transform, float delay) {
    if (isLosed) return;
    isLosed = true;
    Block();
    // The position is taken now and the cross gets no parent, so it appears at this spot even if
    // the object moves or is destroyed during the delay.
    engine::Vector3 at = transform ? transform->position() : engine::Vector3{0, 0, 0};
    if (auto* c = Common()) c->ShowStateWithPosition(at, false, nullptr, delay, ReloadNow, 0);
}

void LevelEndedDisplay::LoseAndReload(engine::Vector2 position, float delay) {
    if (isLosed) return;
    isLosed = true;
    Block();
    if (auto* c = Common())
        c->ShowStateWithPosition({position.x, position.y, 0}, false, nullptr, delay, ReloadNow, 0);
}

void LevelEndedDisplay::Register(engine::TypeRegistry& r) {
    using T = engine::Transform*;
    // Each cast picks one overload, the one taking just a Transform; the versions with a delay or
    // a position are for calls from code.
    r.Add<LevelEndedDisplay>("LevelEndedDisplay")
        .Method("Win", static_cast<void (LevelEndedDisplay::*)(T)>(&LevelEndedDisplay::Win))
        .Method("DisplayLose",
                static_cast<void (LevelEndedDisplay::*)(T)>(&LevelEndedDisplay::DisplayLose))
        .Method("LoseAndReload",
                static_cast<void (LevelEndedDisplay::*)(T)>(&LevelEndedDisplay::LoseAndReload));
}

// Keeps no flag of its own, so each call starts another tick. Win follows about 1.5 s after the
// call: 0.1 s of delay and two tweens of 0.7 s.
void WinAction::DisplayWin(engine::Transform* parent) {
    Block();
    if (auto* c = Common()) c->ShowState({0, 0, 0}, true, parent, 0.1f, WinNow, 0);
}

void WinAction::DisplayWin() { DisplayWin(nullptr); }

void WinAction::Register(engine::TypeRegistry& r) {
    // The two overloads are registered under separate names, "DisplayWin" being the one without a
    // parent.
    r.Add<WinAction>("WinAction")
        .Method("DisplayWin", static_cast<void (WinAction::*)()>(&WinAction::DisplayWin))
        .Method("DisplayWinUnder",
                static_cast<void (WinAction::*)(engine::Transform*)>(&WinAction::DisplayWin));
}

// Unlike DisplayLose, blocks input before showing the cross.
void LoseObj::Lose(engine::Transform* transform) {
    Block();
    if (auto* c = Common()) c->ShowState({0, 0, 0}, false, transform, 0, nullptr, 0);
}

void LoseObj::Register(engine::TypeRegistry& r) {
    r.Add<LoseObj>("LoseObj").Method("Lose", &LoseObj::Lose);
}

void WinObj::Register(engine::TypeRegistry& r) { r.Add<WinObj>("WinObj"); }

void Windialog::Register(engine::TypeRegistry& r) { r.Add<Windialog>("Windialog"); }
