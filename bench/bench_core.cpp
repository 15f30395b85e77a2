// Frame cost of the core loop: behaviours updating and routines waiting.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

using namespace engine;

namespace {

// Update does a single addition, so the measured time is almost wholly the world's own cost of
// calling it.
class Spinner : public Script {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1.0f; }
};

// A billion seconds is about 31 years, so at 1/60 s a frame the wait does not end during a run and
// the routine stays parked.
Routine WaitLong() { co_await WaitForSeconds(1e9f); }

// Never returns by itself, and writes through n at each resume, so the counter must outlive the
// last step of the world.
Routine EveryFrame(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame();
    }
}

// 1,000 updating behaviours, each owning one routine that waits for a long time.
void BM_FrameWithBehavioursAndWaitingRoutines(benchmark::State& state) {
    World world;
    world.SetFixedFrameTime(1.0 / 60.0);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Spinner");
        auto* s = go->AddComponent<Spinner>();
        s->StartCoroutine(WaitLong());
    }
    // One step outside the timed loop, so what the first frame does for new behaviours is not
    // counted.
    world.Step();
    for (auto _ : state) world.Step();
    // Seconds per behaviour per frame (shown with a unit prefix).
    state.counters["per_behaviour"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithBehavioursAndWaitingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Routines resumed every frame.
void BM_FrameWithRunningRoutines(benchmark::State& state) {
    World world;
    world.SetFixedFrameTime(1.0 / 60.0);
    int n = 0;
    GameObject* go = GameObject::Create("Owner");
    auto* s = go->AddComponent<Spinner>();
    // All the routines share one owner, so a frame holds a single Update beside the resumes being
    // measured.
    for (int i = 0; i < state.range(0); ++i) s->StartCoroutine(EveryFrame(&n));
    for (auto _ : state) world.Step();
    // Uses the counter's final value, so the compiler cannot drop the increments.
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_FrameWithRunningRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Debug::SetStderrEnabled(false);
    TypeRegistry::Instance().Add<Spinner>("Bench::Spinner");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
