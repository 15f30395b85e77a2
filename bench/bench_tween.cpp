// Cost of the tween phase with many tweens running: one frame of stepping 10,000 of them.

#include <benchmark/benchmark.h>

#include <vector>

#include "base/TweenControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60;

// Endless yoyo laps so the set never drains while the benchmark runs.
void BM_TweenPhase_Floats(benchmark::State& state) {
    World world;
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 100.0f, 1.0f + i % 7)
            .SetLoops(-1, LoopType::Yoyo);
    }
    TweenManager& tweens = Tweens::Manager();
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenPhase_Floats)->Unit(benchmark::kMicrosecond);

void BM_TweenPhase_Positions(benchmark::State& state) {
    World world;
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = GameObject::Create("t");
        Tweens::Move(go->transform(), {10, static_cast<float>(i % 13), 0}, 1.0f + i % 5)
            .SetLoops(-1, LoopType::Yoyo);
    }
    TweenManager& tweens = Tweens::Manager();
    for (auto _ : state) tweens.Update(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenPhase_Positions)->Unit(benchmark::kMicrosecond);

// The whole frame through the world with only tweens in it, for comparison.
void BM_WorldStep_Positions(benchmark::State& state) {
    World world;
    world.SetFixedFrameTime(kFrame);
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = GameObject::Create("t");
        Tweens::Move(go->transform(), {10, 0, 0}, 2).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_WorldStep_Positions)->Unit(benchmark::kMicrosecond);

// Kill and refill a tenth of the set each frame: recycling slots must stay cheap.
void BM_TweenPhase_Churn(benchmark::State& state) {
    World world;
    std::vector<float> values(kTweens);
    std::vector<Tween> handles(kTweens);
    auto make = [&](int i) {
        float* v = &values[static_cast<size_t>(i)];
        return Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f);
    };
    for (int i = 0; i < kTweens; ++i) handles[static_cast<size_t>(i)] = make(i);
    TweenManager& tweens = Tweens::Manager();
    int next = 0;
    for (auto _ : state) {
        for (int k = 0; k < kTweens / 10; ++k, next = (next + 1) % kTweens) {
            handles[static_cast<size_t>(next)].Kill();
            handles[static_cast<size_t>(next)] = make(next);
        }
        tweens.Update(kFrame, kFrame);
    }
}
BENCHMARK(BM_TweenPhase_Churn)->Unit(benchmark::kMicrosecond);

// The world step through the game's tween service, every tween filed under its object: endless
// pulses, then shuttles whose every ended leg files the next, so that filing and pruning run
// beside the stepping (about 170 legs a frame).
void BM_WorldStep_ServicePulses(benchmark::State& state) {
    World world;
    world.SetFixedFrameTime(kFrame);
    TweenControl* service = TweenControl::GetInstance();
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = GameObject::Create("t");
        service->HightLight(go, 1, 2, 0.5f + static_cast<float>(i % 5) * 0.25f, false, 0, 1);
    }
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * kTweens);
    // The service's registries outlive the world; the next case starts from none.
    service->ClearDic();
}
BENCHMARK(BM_WorldStep_ServicePulses)->Unit(benchmark::kMicrosecond);

void BM_WorldStep_ServiceShuttles(benchmark::State& state) {
    World world;
    world.SetFixedFrameTime(kFrame);
    TweenControl* service = TweenControl::GetInstance();
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = GameObject::Create("t");
        service->PunchPosition(go->transform(), {10, static_cast<float>(i % 13), 0},
                               0.5f + static_cast<float>(i % 5) * 0.25f);
    }
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * kTweens);
    service->ClearDic();
}
BENCHMARK(BM_WorldStep_ServiceShuttles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
