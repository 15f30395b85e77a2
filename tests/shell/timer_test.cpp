/*
 * Checks that a scheduled task runs once, on a later frame, after its delay in game time, and that
 * it is lost when its behaviour or object is switched off or destroyed. The fixture supplies a
 * live owner and a run counter, and each test schedules, steps time and then looks at what ran.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ShellFixture.h"
#include "base/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"

namespace shell_test {
namespace {

class TimerTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        owner = engine::GameObject::Create("Owner");
        behaviour = owner->AddComponent<engine::Script>();
    }
    void Schedule(float delay) {
        // The task captures the fixture, so it must run or be dropped before the fixture goes.
        Timer::Schedule(behaviour, delay, [this] { ++runs; });
    }

    engine::GameObject* owner = nullptr;
    engine::Script* behaviour = nullptr;
    int runs = 0;
};

TEST_F(TimerTest, ZeroDelayRunsOnALaterFrameNotInsideTheCall) {
    Schedule(0);
    EXPECT_EQ(runs, 0);
    StepFrames(1);
    EXPECT_EQ(runs, 1);
    StepFrames(5);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, WaitsScaledGameTime) {
    Schedule(0.5f);
    StepSeconds(0.4);
    EXPECT_EQ(runs, 0);
    // 0.4 s is short of the 0.5 s delay; this step brings the total to 0.6 s, past it.
    StepSeconds(0.2);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, EachScheduleIsItsOwnRun) {
    Schedule(0.1f);
    Schedule(0.1f);
    StepSeconds(0.2);
    EXPECT_EQ(runs, 2);
    // Timer also keeps the behaviour of a schedule call in a static reference, still set after
    // both tasks have run.
    EXPECT_EQ(Timer::behaviour.get(), behaviour);
}

struct DropCase {
    const char* name;
    std::function<void(engine::GameObject*, engine::Script*)> before;  // at the call
    std::function<void(engine::GameObject*, engine::Script*)> during;  // while waiting
};

TEST_F(TimerTest, TaskIsDroppedWithItsBehaviour) {
    const DropCase cases[] = {
        {"object inactive at the call", [](auto* go, auto*) { go->SetActive(false); }, nullptr},
        {"behaviour disabled at the call", [](auto*, auto* b) { b->SetEnabled(false); }, nullptr},
        {"object deactivated while waiting", nullptr,
         [](auto* go, auto*) {
             // Off and on again before any frame is stepped: the task must be lost through the
             // deactivation itself, not through a check of the state when the delay ends.
             go->SetActive(false);
             go->SetActive(true);
         }},
        {"behaviour destroyed while waiting", nullptr, [](auto*, auto* b) { engine::Destroy(b); }},
        {"object destroyed while waiting", nullptr, [](auto* go, auto*) { engine::Destroy(go); }},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = engine::GameObject::Create(c.name);
        auto* b = go->AddComponent<engine::Script>();
        bool ran = false;
        // An empty std::function tests as false, so each case runs just the hook it sets.
        if (c.before) c.before(go, b);
        Timer::Schedule(b, 0.1f, [&] { ran = true; });
        if (c.before) {
            // Both are switched back on before time moves, so a task that was merely held back
            // would run and fail the case.
            go->SetActive(true);
            b->SetEnabled(true);
        }
        if (c.during) c.during(go, b);
        // 0.3 s is three times the delay, enough for a surviving task to show itself.
        StepSeconds(0.3);
        EXPECT_FALSE(ran);
    }
}

TEST_F(TimerTest, NullBehaviourIsIgnored) {
    Timer::Schedule(nullptr, 0, [this] { ++runs; });
    StepFrames(2);
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace shell_test
