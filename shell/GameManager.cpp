#include "shell/GameManager.h"

#include "engine/app/GameEvents.h"
#include "engine/data/TypeRegistry.h"
#include "shell/LevelManager.h"
#include "shell/MainController.h"
#include "shell/Prefs.h"
#include "shell/ShellHooks.h"
#include "shell/Sound.h"

void GameManager::Awake() {
    if (!Instance) Instance = this;
}

void GameManager::BlockUI() {
    if (blockUIImage) {
        blockUIImage->gameObject()->SetActive(true);
        blockUIImage->SetRaycastTarget(true);
    }
    if (ShellHooks::setDragObjectsInteractable) ShellHooks::setDragObjectsInteractable(false);
}

void GameManager::UnBlockUI() {
    if (blockUIImage) {
        blockUIImage->SetRaycastTarget(false);
        blockUIImage->gameObject()->SetActive(false);
    }
    if (ShellHooks::setDragObjectsInteractable) ShellHooks::setDragObjectsInteractable(true);
}

void GameManager::Win() {
    engine::GameEvents::Emit("win", {{"store", Prefs::currentLevel()},
                                     {"dev", LevelManager::currentLevelDev},
                                     {"special", LevelManager::isPlayLevelSPecial}});
    if (MainController* main = MainController::Instance()) main->WinGame();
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
