// A playing level's whole frame, headless: the play scene with a level object on screen.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameMain.h"
#include "game/GameTypes.h"
#include "shell/LevelManager.h"
#include "shell/Prefs.h"
#include "support/FixtureRoot.h"

namespace {

void BM_PlayingLevelFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    testing_support::FixtureRoot root;
    engine::SetResourceRoot(root.dir());
    fs::path data = root.dir() / "data";
    fs::create_directories(data);
    engine::SetDataFolder(data);
    engine::KeyValueStore::ResetShared(data / "settings.db");
    Prefs::SetCurrentLevel(3);  // store level 3 maps to a fixture level object
    Prefs::SetUnlockedLevel(3);
    {
        engine::World world;
        world.SetFixedFrameTime(1.0 / 60.0);
        StartGame(world);
        for (int i = 0; i < 60 * 8 && !(LevelManager::Instance && LevelManager::Instance->levelGameObj); ++i)
            world.Step();
        if (!(LevelManager::Instance && LevelManager::Instance->levelGameObj)) {
            state.SkipWithError("no level object came on screen");
            return;
        }
        for (int i = 0; i < 60; ++i) world.Step();  // let the level's first frames pass
        for (auto _ : state) world.Step();
    }
    engine::KeyValueStore::ResetShared(":memory:");
    engine::SetResourceRoot({});
}
BENCHMARK(BM_PlayingLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetStderrEnabled(false);
    engine::Debug::SetFileEnabled(false);
    RegisterGameTypes(engine::TypeRegistry::Instance());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
