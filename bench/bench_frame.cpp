// Whole frames, headless: a playing level (the play scene with a real level object on screen, one
// run per store level), the level-select scene with its grid of buttons, and a dialog open over
// the play scene. Also the frame renderer alone, off-screen, over a scratch surface of a few
// hundred mask stamps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "base/CUtils.h"
#include "base/Const.h"
#include "base/Prefs.h"
#include "engine/app/OffscreenRenderer.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameMain.h"
#include "game/GameTypes.h"
#include "shell/LevelManager.h"
#include "shell/LevelSelect.h"
#include "shell/ShellDialogs.h"

namespace {

bool LevelOnScreen() { return LevelManager::Instance && LevelManager::Instance->levelGameObj; }

// Starts the game in a fresh data folder at store level `current` with levels up to `unlocked`
// open, waits for the level object, lets `ready` set the scene up (false skips the run), and
// times the frames after that.
void RunFrames(benchmark::State& state, const std::string& name, int current, int unlocked,
               const std::function<bool(engine::World&)>& ready) {
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("zentrix-bench-frame-" + name);
    fs::remove_all(data);
    fs::create_directories(data);
    engine::SetDataFolder(data);
    engine::KeyValueStore::ResetShared(data / "settings.db");
    Prefs::SetCurrentLevel(current);
    Prefs::SetUnlockedLevel(unlocked);
    {
        engine::World world;
        world.SetFixedFrameTime(1.0 / 60.0);
        StartGame(world);
        for (int i = 0; i < 60 * 8 && !LevelOnScreen(); ++i) world.Step();
        if (!LevelOnScreen()) {
            state.SkipWithError("no level object came on screen");
        } else if (ready(world)) {
            for (int i = 0; i < 60; ++i) world.Step();  // let the first frames and openings pass
            for (auto _ : state) world.Step();
        }
    }
    engine::KeyValueStore::ResetShared(":memory:");
    fs::remove_all(data);
}

void BM_PlayingLevelFrame(benchmark::State& state) {
    const int store = static_cast<int>(state.range(0));
    RunFrames(state, std::to_string(store), store, store, [](engine::World&) { return true; });
}
// The first store level of every canvas, Korvane and V3 level that has a level object, read
// from the mapping table, so a level that lands is measured too.
void EveryLevel(benchmark::internal::Benchmark* b) {
    namespace fs = std::filesystem;
    const fs::path root = engine::ResourceRoot();
    std::ifstream in(root / "resources/LevelMapping.csv");
    std::string row;
    std::getline(in, row);  // header
    std::set<std::string> seen;
    while (std::getline(in, row)) {
        std::stringstream fields(row);
        std::string store, dev, canvas, v3;
        std::getline(fields, store, ',');
        std::getline(fields, dev, ',');
        std::getline(fields, canvas, ',');
        std::getline(fields, v3, ',');
        const bool isCanvas = canvas.rfind("True", 0) == 0;
        const bool isV3 = !isCanvas && v3.rfind("True", 0) == 0;
        const std::string folder = isCanvas ? "resources/LevelData"
                                   : isV3   ? "resources/LevelNewV3"
                                            : "resources/LevelDataNew";
        if (!seen.insert(folder + dev).second) continue;
        if (fs::exists(root / folder / ("Level" + dev + ".json")))
            b->Args({std::atoi(store.c_str())});
    }
}
BENCHMARK(BM_PlayingLevelFrame)->ArgName("store")->Apply(EveryLevel)->Unit(benchmark::kMicrosecond);

// The level-select scene opened from the play scene at store level 29 with levels up to 30
// open: the grid holds played, frontier and locked buttons.
void BM_LevelSelectFrame(benchmark::State& state) {
    RunFrames(state, "select", 29, 30, [&state](engine::World& world) {
        CUtils::LoadScene(Const::INDEX_SCENE_SELECT_LEVEL, false, false);
        auto menu = [&world] { return world.FindObjectOfType<LevelMenuControl>(); };
        for (int i = 0; i < 60 && !(menu() && !menu()->levelButtons.empty()); ++i) world.Step();
        if (world.GetActiveScene().buildIndex != Const::INDEX_SCENE_SELECT_LEVEL || !menu() ||
            menu()->levelButtons.empty()) {
            state.SkipWithError("the level-select scene did not open with its buttons");
            return false;
        }
        return true;
    });
}
BENCHMARK(BM_LevelSelectFrame)->Unit(benchmark::kMicrosecond);

// A dialog of the game's own (the glass suggestion) open over a playing level.
void BM_DialogOverPlayFrame(benchmark::State& state) {
    RunFrames(state, "dialog", 1, 1, [&state](engine::World&) {
        ShellDialogs::ShowDialog(ShellDialogs::GlassSuggest, ShellDialogs::REPLACE_CURRENT);
        if (!ShellDialogs::Current()) {
            state.SkipWithError("the glass-suggest dialog did not open");
            return false;
        }
        return true;
    });
}
BENCHMARK(BM_DialogOverPlayFrame)->Unit(benchmark::kMicrosecond);

// A picture shown inside 300 mask stamps (a scratch after a long rub), drawn off-screen at
// 1080 x 1920. Mode 0: nothing changes (the frame is skipped); 1: the picture's tint changes
// (drawn again over the kept mask coverage); 2: the newest stamp moves (coverage redone).
void BM_MaskStampsFrame(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    engine::Screen::SetResolution(1080, 1920);
    engine::Sprite picture("picture", 400, 400), dot("dot", 40, 40);
    picture.Fill(engine::Color32{200, 80, 40, 255});
    dot.Fill(engine::Color32{255, 255, 255, 255});
    {
        engine::World world;
        engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        camObj->AddComponent<engine::Camera>();
        auto* shown = engine::GameObject::Create("Picture")->AddComponent<engine::SpriteRenderer>();
        shown->SetSprite(&picture);
        shown->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
        engine::Transform* last = nullptr;
        for (int i = 0; i < 300; ++i) {
            engine::GameObject* stamp = engine::GameObject::Create("Stamp");
            float t = static_cast<float>(i) * 0.1f;
            stamp->transform()->SetPosition({1.6f * std::sin(t), 1.6f * std::cos(t * 0.7f), 0});
            stamp->AddComponent<engine::SpriteMask>()->sprite = &dot;
            last = stamp->transform();
        }
        engine::OffscreenRenderer out(1080, 1920);
        out.Draw(world);
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            if (mode == 1) shown->SetColor(engine::Color(1, frame % 2 ? 0.9f : 1.0f, 1, 1));
            if (mode == 2) last->SetPosition({0.001f * static_cast<float>(frame % 100), 0, 0});
            benchmark::DoNotOptimize(out.Draw(world));
        }
    }
    engine::Screen::Reset();
}
BENCHMARK(BM_MaskStampsFrame)
    ->ArgName("mode")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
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
