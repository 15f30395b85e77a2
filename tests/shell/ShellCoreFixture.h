#pragma once
// The game as a player starts it, over a resource root that lays the shell's fixture level
// objects (tests/fixtures/shell) over the repository's own data, with the back office reset.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameMain.h"
#include "game/GameTypes.h"
#include "services/AdsController.h"
#include "shell/EventController.h"
#include "shell/HintController.h"
#include "shell/LevelManager.h"
#include "shell/MainController.h"
#include "support/FixtureRoot.h"
#include "support/GameHarness.h"
#include "support/GameListeners.h"

namespace shellcore_test {

using testing_support::FixtureRoot;

namespace fs = std::filesystem;

// Resets what outlives a world: statics of the shell and the static ad events.
inline void ResetStatics() {
    testing_support::ResetGameListeners();
    AdsController::ClearEvents();
    LevelManager::isPlayLevelSPecial = false;
    LevelManager::currentLevelDev = 0;
    EventController::event_now = EventController::MAIN;
}

class ShellCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes(engine::TypeRegistry::Instance());
        ResetStatics();
        engine::SetResourceRoot(root.dir());
    }
    void TearDown() override {
        game.reset();
        ResetStatics();
        engine::SetResourceRoot({});
    }

    using Setup = std::function<void()>;

    // Starts as the player does; `beforeStart` sets stored progress first. With `skipLoading`
    // the play scene comes at once instead of after the 5 s bar.
    void Start(Setup beforeStart = nullptr, bool skipLoading = true) {
        if (game) {
            game.reset();
            ResetStatics();
        }
        testing_support::GameHarness::Options o;
        o.grantVideos = grantVideos;
        o.start = [beforeStart, skipLoading](engine::World& w) {
            if (beforeStart) beforeStart();
            StartGame(w);
            if (skipLoading) w.LoadSceneNow(1);
        };
        o.levelRoot = []() -> engine::GameObject* {
            return LevelManager::Instance ? LevelManager::Instance->levelGameObj.get() : nullptr;
        };
        game = std::make_unique<testing_support::GameHarness>(std::move(o));
    }

    testing_support::GameHarness& g() { return *game; }
    MainController& main() { return *MainController::Instance(); }
    LevelManager& levels() { return *LevelManager::Instance; }
    engine::GameObject* Find(const std::string& selector) { return g().Find(selector); }
    bool Shown(const std::string& selector) {
        engine::GameObject* go = Find(selector);
        return go && go->activeInHierarchy();
    }
    // The store level of the last "level" run event, 0 when none came.
    int LastLoadedStore() const {
        int store = 0;
        for (auto& e : game->events())
            if (e.name == "level") store = e.fields.value("store", 0);
        return store;
    }
    double TimeOf(const std::string& event, int nth = 0) const {
        for (auto& e : game->events())
            if (e.name == event && nth-- == 0) return e.t;
        return -1;
    }

    FixtureRoot root;
    std::unique_ptr<testing_support::GameHarness> game;
    // Every rewarded video asked for is granted at once (set before Start).
    bool grantVideos = false;
};

}  // namespace shellcore_test
