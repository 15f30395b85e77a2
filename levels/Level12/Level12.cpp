/*
 * Wins the level when a contact with the dress ends: Dress passes the exit on to GamePlay, which
 * shuts input, fires winAction and asks for the win state. Each class keeps its own flag, so later
 * exits and later calls to Win do nothing.
 */
#include "levels/Level12/Level12.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"

namespace Level12 {

void GamePlay::Win() {
    if (isWin) return;
    isWin = true;
    level_end::BlockInput();
    winAction.Invoke();
    level_end::ShowState(engine::Vector3::zero, true, nullptr, 0.5f, level_end::WinNow, 0);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level12.GamePlay")
        .Field("winAction", &GamePlay::winAction)
        .Field("isWin", &GamePlay::isWin)
        .Method("Win", &GamePlay::Win);
}

void Dress::OnTriggerExit2D(engine::Collider2D*) {
    if (isFinished) return;
    // Set before the null check, so a dress without a game play warns once and not on every exit.
    isFinished = true;
    if (!gamePlay) {
        engine::Debug::LogWarning("Level12 dress " + name() + ": no game play");
        return;
    }
    gamePlay->Win();
}

void Dress::Register(engine::TypeRegistry& r) {
    r.Add<Dress>("Level12.Dress")
        .Field("gamePlay", &Dress::gamePlay)
        .Field("isFinished", &Dress::isFinished);
}

}  // namespace Level12

void RegisterLevel12Types(engine::TypeRegistry& r) {
    Level12::GamePlay::Register(r);
    Level12::Dress::Register(r);
}
