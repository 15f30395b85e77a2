#pragma once
// The real game over the repository's own data, started as a player starts it: the stored
// progress set to a store level, the loading scene, then the play scene with that level's
// object. Level tests use it to play their level with real touches and sensors.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Prefs.h"
#include "engine/app/PlayScript.h"
#include "engine/app/Selectors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameMain.h"
#include "game/GameTypes.h"
#include "shell/LevelManager.h"
#include "shell/ShellCoreFixture.h"
#include "support/GameHarness.h"

namespace level_play {

namespace fs = std::filesystem;

// Which series a dev level number belongs to: the canvas levels (LevelData/LevelN), the
// Korvane world-space levels (LevelDataNew/LevelN) or the V3 world-space levels
// (LevelNewV3/LevelN).
enum class Road { Canvas, Korvane, V3 };

// The road's folder of level objects under resources/, and its scripts' folder prefix under
// tests/playthrough/scripts/.
inline std::string FolderOf(Road road) {
    switch (road) {
        case Road::Korvane:
            return "LevelDataNew";
        case Road::V3:
            return "LevelNewV3";
        case Road::Canvas:
            break;
    }
    return "LevelData";
}
inline std::string ScriptPrefixOf(Road road) {
    switch (road) {
        case Road::Korvane:
            return "Korvane/";
        case Road::V3:
            return "V3/";
        case Road::Canvas:
            break;
    }
    return "";
}

// The store level at which a canvas level object with no row of its own in the mapping table
// is played, by the development road (`--level-object LevelData/LevelN`); the script runner
// (run_level_scripts.sh) uses the same one.
constexpr int kDevelopmentStore = 200;

// The first store level whose row in resources/LevelMapping.csv shows dev level `dev` of that
// road (IsCanvas True; IsCanvas False and IsV3 False; IsCanvas False and IsV3 True); 0 when
// there is none.
inline int StoreLevelOf(int dev, Road road) {
    std::ifstream in(fs::path(ZENTRIX_SOURCE_DIR) / "resources/LevelMapping.csv");
    std::string row;
    std::getline(in, row);  // header
    while (std::getline(in, row)) {
        std::stringstream fields(row);
        std::string store, devText, canvas, v3;
        std::getline(fields, store, ',');
        std::getline(fields, devText, ',');
        std::getline(fields, canvas, ',');
        std::getline(fields, v3, ',');
        const bool isCanvas = canvas.rfind("True", 0) == 0;
        const bool isV3 = v3.rfind("True", 0) == 0;
        const bool onRoad = road == Road::Canvas    ? isCanvas
                            : road == Road::Korvane ? !isCanvas && !isV3
                                                    : !isCanvas && isV3;
        if (onRoad && std::stoi(devText) == dev) return std::stoi(store);
    }
    return 0;
}
inline int StoreLevelOfCanvasDev(int dev) { return StoreLevelOf(dev, Road::Canvas); }

// A level's play scripts: tests/playthrough/scripts/<Level>.win.play and .lose.play, where
// <Level> is "Level12" for a canvas level and "Korvane/Level12" or "V3/Level12" for one of a
// series.
inline fs::path ScriptOf(const std::string& level, const std::string& kind) {
    return fs::path(ZENTRIX_SOURCE_DIR) / "tests/playthrough/scripts" /
           (level + "." + kind + ".play");
}

// Where a script's finger touches an object: screen pixels from the top-left, as [x, y].
inline nlohmann::json PixelOf(engine::GameObject* go) {
    auto p = engine::ScreenPointOf(go);
    EXPECT_TRUE(p.has_value());
    const engine::Vector2 at = engine::ToScriptPixels(p.value_or(engine::Vector2{}));
    return nlohmann::json::array({at.x, at.y});
}

// A pixel moved by dx right and dy up, as on the screen (script pixels count down from the top).
inline nlohmann::json Offset(const nlohmann::json& pixel, float dx, float dy) {
    return nlohmann::json::array({pixel[0].get<float>() + dx, pixel[1].get<float>() - dy});
}

class LevelPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes(engine::TypeRegistry::Instance());
        shellcore_test::ResetStatics();
        engine::SetResourceRoot({});
    }
    void TearDown() override {
        game.reset();
        shellcore_test::ResetStatics();
    }

    // Starts the game at store level `store` and waits for its level object. With
    // `throughLoading` false the play scene comes at once instead of after the loading bar.
    void StartAt(int store, bool throughLoading = false, uint32_t seed = 1) {
        if (game) {
            game.reset();
            shellcore_test::ResetStatics();
        }
        testing_support::GameHarness::Options o;
        o.seed = seed;
        o.start = [store, throughLoading](engine::World& w) {
            Prefs::SetCurrentLevel(store);
            Prefs::SetUnlockedLevel(store);
            StartGame(w);
            if (!throughLoading) w.LoadSceneNow(1);
        };
        o.levelRoot = []() -> engine::GameObject* {
            return LevelManager::Instance ? LevelManager::Instance->levelGameObj.get() : nullptr;
        };
        game = std::make_unique<testing_support::GameHarness>(std::move(o));
    }
    // Starts at the store level of dev level `dev` of the road and waits until its object is
    // shown. A canvas level with no row is started by the development road at
    // kDevelopmentStore.
    void StartLevel(int dev, uint32_t seed = 1, Road road = Road::Canvas) {
        int store = StoreLevelOf(dev, road);
        if (store == 0 && road == Road::Canvas) {
            StartAt(kDevelopmentStore, false, seed);
            g().StartAtLevelObject("LevelData/Level" + std::to_string(dev), kDevelopmentStore);
        } else {
            ASSERT_GT(store, 0) << "no row for dev level " << dev;
            StartAt(store, false, seed);
        }
        ASSERT_TRUE(g().WaitFor("level", 5)) << "the level never loaded";
        g().Frames(2);  // the level object's first frame
        ASSERT_NE(levelRoot(), nullptr);
    }

    void StartKorvaneLevel(int dev, uint32_t seed = 1) { StartLevel(dev, seed, Road::Korvane); }
    void StartV3Level(int dev, uint32_t seed = 1) { StartLevel(dev, seed, Road::V3); }

    testing_support::GameHarness& g() { return *game; }
    engine::GameObject* levelRoot() {
        return LevelManager::Instance ? LevelManager::Instance->levelGameObj.get() : nullptr;
    }
    engine::GameObject* Find(const std::string& selector) { return g().Find(selector); }
    bool Shown(const std::string& selector) {
        engine::GameObject* go = Find(selector);
        return go && go->activeInHierarchy();
    }
    // The component T on the object a selector finds; null when either is missing.
    template <class T>
    T* Get(const std::string& selector) {
        engine::GameObject* go = Find(selector);
        return go ? go->GetComponent<T>() : nullptr;
    }

    std::unique_ptr<testing_support::GameHarness> game;
};

}  // namespace level_play
