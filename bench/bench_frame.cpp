// A playing level's whole frame, headless: the play scene with a real level object on screen,
// one run per store level (the argument).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/Prefs.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameMain.h"
#include "game/GameTypes.h"
#include "shell/LevelManager.h"

namespace {

void BM_PlayingLevelFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const int store = static_cast<int>(state.range(0));
    fs::path data = fs::temp_directory_path() / ("zentrix-bench-frame-" + std::to_string(store));
    fs::remove_all(data);
    fs::create_directories(data);
    engine::SetDataFolder(data);
    engine::KeyValueStore::ResetShared(data / "settings.db");
    Prefs::SetCurrentLevel(store);
    Prefs::SetUnlockedLevel(store);
    {
        engine::World world;
        world.SetFixedFrameTime(1.0 / 60.0);
        StartGame(world);
        for (int i = 0;
             i < 60 * 8 && !(LevelManager::Instance && LevelManager::Instance->levelGameObj); ++i)
            world.Step();
        if (!(LevelManager::Instance && LevelManager::Instance->levelGameObj)) {
            state.SkipWithError("no level object came on screen");
            return;
        }
        for (int i = 0; i < 60; ++i) world.Step();  // let the level's first frames pass
        for (auto _ : state) world.Step();
    }
    engine::KeyValueStore::ResetShared(":memory:");
    fs::remove_all(data);
}
// The store levels of the canvas levels that have landed.
BENCHMARK(BM_PlayingLevelFrame)
    ->ArgName("store")
    ->Args({1})
    ->Args({3})
    ->Args({7})
    ->Args({8})
    ->Args({9})
    ->Args({13})
    ->Args({14})
    ->Args({16})
    ->Args({29})
    ->Args({32})
    ->Args({33})
    ->Args({43})
    ->Args({59})
    ->Args({61})
    ->Args({72})
    ->Args({76})
    ->Args({77})
    ->Args({78})
    ->Args({85})
    ->Args({87})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetStderrEnabled(false);
    engine::Debug::SetFileEnabled(false);
    RegisterGameTypes(engine::TypeRegistry::Instance());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
