// Particle systems: playing, emitting by rate and bursts, stopping, clearing and simulating.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// Steps one particle system in a world of its own and compares the number of live particles and
// the playing, paused and emitting states with figures worked out by hand. Fixture sets the system
// up while its object is inactive and then activates it, so a test starts with a system that is
// playing but has emitted nothing yet. Time moves when Frames steps the world by an eighth of a
// second, which binary floating point holds exactly, so eight steps land on 1.0 and not beside it.
struct Fixture {
    World world;
    GameObject* go = world.CreateGameObject("Sparks");
    ParticleSystem* ps = nullptr;

    explicit Fixture(bool loop = false) {
        go->SetActive(false);  // set up before playOnAwake runs
        ps = go->AddComponent<ParticleSystem>();
        ps->randomSeed = 7;
        ps->loop = loop;
        ps->duration = 1;
        ps->startLifetime = 2;
        ps->rateOverTime = 10;
        // A burst is a time, a count, a number of repeats and the gap between them, so the second
        // one gives 3 at 0.5 and 3 more at 0.75.
        ps->bursts = {{0, 5, 1, 0.01f}, {0.5f, 3, 2, 0.25f}};
        go->SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.125);
    }
};

}  // namespace

TEST(RenderParticles, EmitsByRateAndBurstsThenStopsAfterADurationThatDoesNotLoop) {
    Fixture f;
    EXPECT_TRUE(f.ps->isPlaying()) << "plays on awake";
    struct Expect {
        int frames;
        int count;
        bool emitting;
    };
    // Rate: 10 a second. Bursts: 5 at 0, 3 at 0.5 and 3 more at 0.75.
    std::vector<Expect> table = {
        {1, 5 + 1, true},        // 0.125
        {3, 5 + 5 + 3, true},    // 0.5
        {2, 5 + 7 + 6, true},    // 0.75
        {2, 5 + 10 + 6, false},  // 1.0: the end of a cycle that does not loop
        {4, 5 + 10 + 6, false},  // 1.5: nobody has run out yet
    };
    // The rows share one system, so their frames add up to 1, 4, 6, 8 and 12. The rate's part is
    // rounded down: 0.75 seconds at 10 a second is 7.5, counted as 7.
    for (const Expect& e : table) {
        f.Frames(e.frames);
        SCOPED_TRACE(f.ps->time());
        EXPECT_EQ(f.ps->particleCount(), e.count);
        EXPECT_EQ(f.ps->isEmitting(), e.emitting);
        EXPECT_TRUE(f.ps->isPlaying());
    }
    f.Frames(12);  // 3.0: every particle outlived its two seconds
    EXPECT_EQ(f.ps->particleCount(), 0);
    EXPECT_FALSE(f.ps->isPlaying()) << "a finished one-shot stops by itself";
}

TEST(RenderParticles, LoopingSystemBurstsEveryCycle) {
    Fixture f(true);
    f.ps->rateOverTime = 0;
    f.ps->bursts = {{0, 4, 1, 0.01f}};
    f.Frames(8);  // 1.0: the first cycle is over
    EXPECT_EQ(f.ps->particleCount(), 4);
    // The first four live for two seconds, so at 1.125 they still count beside the second cycle's
    // four.
    f.Frames(1);  // into the second
    EXPECT_EQ(f.ps->particleCount(), 8);
    EXPECT_TRUE(f.ps->isEmitting());
}

TEST(RenderParticles, StopPauseClearAndSimulate) {
    Fixture f;
    f.Frames(2);
    int live = f.ps->particleCount();
    ASSERT_GT(live, 0);
    EXPECT_GT(f.ps->particles().front().position.y, 0) << "the first burst flies up";

    f.ps->Pause();
    f.Frames(2);
    EXPECT_TRUE(f.ps->isPaused());
    EXPECT_EQ(f.ps->particleCount(), live);
    f.ps->Play();

    f.ps->Stop();
    EXPECT_FALSE(f.ps->isPlaying());
    EXPECT_FALSE(f.ps->isEmitting());
    EXPECT_TRUE(f.ps->IsAlive()) << "what was emitted runs out on its own";
    // This reaches 0.5, where the second burst would be due had emission not stopped.
    f.Frames(2);
    EXPECT_EQ(f.ps->particleCount(), live);

    f.ps->Clear();
    EXPECT_EQ(f.ps->particleCount(), 0);
    EXPECT_FALSE(f.ps->IsAlive());

    f.ps->Play();
    f.ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(f.ps->particleCount(), 0);

    // By 0.55 the rate has given 5 (5.5 rounded down) and the repeat at 0.75 is still ahead; the
    // two frames below would pass it if the system ran.
    f.ps->Simulate(0.55f);
    EXPECT_TRUE(f.ps->isPaused());
    EXPECT_EQ(f.ps->particleCount(), 5 + 5 + 3);
    f.Frames(2);
    EXPECT_EQ(f.ps->particleCount(), 13) << "left paused";
}

TEST(RenderParticles, PlayAndStopReachChildSystemsAndTheCapHolds) {
    Fixture f;
    f.ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    GameObject* child = f.world.CreateGameObject("Child", f.go->transform());
    auto* inner = child->AddComponent<ParticleSystem>();
    inner->Stop();
    inner->maxParticles = 2;
    inner->bursts = {{0, 10, 1, 0.01f}};
    f.ps->Play();
    EXPECT_TRUE(inner->isPlaying());
    // The burst asks for 10 and maxParticles lets 2 through.
    f.Frames(1);
    EXPECT_EQ(inner->particleCount(), 2);
    f.ps->Stop(false);
    EXPECT_TRUE(inner->isPlaying()) << "without children only the system itself stops";
}
