/*
 * Switches the play scene's input off and on, and hands a win to the controller, then to the
 * listeners of the "win" event, then to the sound. Blocking is a plain switch, not a count, so one
 * UnBlockUI undoes several BlockUI calls. Win doesn't block input itself; the level endings do
 * that before the tick appears.
 */
#include "shell/GameManager.h"

#include "base/Prefs.h"
#include "base/Sound.h"
#include "engine/app/GameEvents.h"
#include "engine/data/TypeRegistry.h"
#include "shell/LevelManager.h"
#include "shell/MainController.h"

void GameManager::Awake() {
    if (!Instance) Instance = this;
}

void GameManager::BlockUI() {
    if (blockUIImage) {
        blockUIImage->gameObject()->SetActive(true);
        blockUIImage->SetRaycastTarget(true);
    }
    if (BlockUIListener* items = draggables.get()) items->SetInteractable(false);
}

void GameManager::UnBlockUI() {
    if (blockUIImage) {
        blockUIImage->SetRaycastTarget(false);
        blockUIImage->gameObject()->SetActive(false);
    }
    if (BlockUIListener* items = draggables.get()) items->SetInteractable(true);
}

void GameManager::Win() {
    // The win is told after the shell has kept its progress, so whoever hears it may rely on it.
    const int store = Prefs::currentLevel();
    // store was read before this call, so the event carries the level number as it stood before
    // WinGame ran, whatever WinGame stores.
    if (MainController* main = MainController::Instance()) main->WinGame();
    engine::GameEvents::Emit("win", {{"store", store},
                                     {"dev", LevelManager::currentLevelDev},
                                     {"special", LevelManager::isPlayLevelSPecial}});
    if (Sound::instance) Sound::instance->Play(Sound::Others::Win, 1);
}

void GameManager::Register(engine::TypeRegistry& r) {
    r.Add<GameManager>("GameManager")
        .Field("blockUIImage", &GameManager::blockUIImage)
        .Method("BlockUI", &GameManager::BlockUI)
        .Method("UnBlockUI", &GameManager::UnBlockUI)
        .Method("Win", &GameManager::Win)
        .Method("OpenSetting", &GameManager::OpenSetting);
}
