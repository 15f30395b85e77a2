// Loading a level file: parse and build 300 objects from disk, then copies from the cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Rows of six cells, each cell with a child, cut off at exactly 300 objects.
fs::path WriteLevel() {
    fs::path root = fs::temp_directory_path() / "zentrix_bench_data";
    fs::create_directories(root / "resources/Bench");
    json rows = json::array();
    // Starts at 1 for the level itself. A full row adds 13, itself and six cells of two objects
    // each, so 23 rows give 1 + 23 × 13 = 300.
    int count = 1;
    for (int r = 0; r < 23 && count < 300; ++r) {
        json cells = json::array();
        ++count;
        // The bound is 299 because a cell adds two: the last one starts at 298 and ends at 300.
        for (int c = 0; c < 6 && count < 299; ++c, count += 2)
            cells.push_back(
                {{"name", "Cell" + std::to_string(c)},
                 {"tag", "Cell"},
                 {"transform",
                  {{"position", {c * 1.5, r * -1.5}}, {"rotation", 15 * c}, {"scale", {0.9, 0.9}}}},
                 {"children", json::array({{{"name", "Mark"}, {"active", c % 2 == 0}}})}});
        rows.push_back({{"name", "Row" + std::to_string(r)}, {"layer", 5}, {"children", cells}});
    }
    json level = {{"name", "Level"}, {"children", rows}};
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(root / "resources/Bench/Level.json") << level.dump(2);
    return root;
}

// Counts the object and everything below it: a mark gives 1, a cell 2, a full row 13.
int CountObjects(engine::GameObject* go) {
    int n = 1;
    for (engine::Transform* t : go->transform()->children()) n += CountObjects(t->gameObject());
    return n;
}

void BM_LoadLevelFromDisk(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    engine::SetResourceRoot(WriteLevel());
    engine::World world;
    int objects = 0;
    for (auto _ : state) {
        engine::GameObject* level = engine::Resources::Load("Bench/Level");
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        // Counted before the unload below, which may free the level this pointer names.
        objects = CountObjects(level);
        // Drops the cached level while the clock is stopped; otherwise the next pass would time a
        // cache lookup instead of reading and parsing the file.
        engine::Resources::UnloadUnusedAssets();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
    engine::SetResourceRoot({});
}
BENCHMARK(BM_LoadLevelFromDisk)->Unit(benchmark::kMicrosecond);

void BM_InstantiateCachedLevel(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    engine::SetResourceRoot(WriteLevel());
    engine::World world;
    // This first load happens before the timing, so each pass below finds the level cached and
    // measures the lookup and the copy.
    engine::Ref<engine::GameObject> level = engine::Resources::Load("Bench/Level");
    state.counters["objects"] = CountObjects(level.get());
    for (auto _ : state) {
        engine::GameObject* copy = engine::Resources::Load("Bench/Level");
        engine::GameObject* live = engine::Instantiate(copy);
        benchmark::DoNotOptimize(live);
        state.PauseTiming();
        // No frame is stepped here to carry out a deferred destroy, so the copy goes at once, off
        // the clock, and the world does not grow from pass to pass.
        world.DestroyImmediate(live);
        state.ResumeTiming();
    }
    engine::SetResourceRoot({});
}
BENCHMARK(BM_InstantiateCachedLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
