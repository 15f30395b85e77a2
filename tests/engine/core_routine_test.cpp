// Timed routines: every wait, ownership, stopping.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/GameTimeClock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "support/Probe.h"

using namespace engine;
using testing_support::JournalScope;
using testing_support::Probe;

namespace {

// Starts routines on a probe, steps the world at 60 frames a second, and checks on which frame
// each one resumes or ends. A routine runs up to its first wait inside the start call, and from
// then on only while the world steps. The small routines below report back through pointers to the
// test's locals, either a frame number or a count of turns. Later tests cover what ends a routine:
// its owner, a stop call or an exception. The last ones check delayed and repeated calls by method
// name.
struct Fixture {
    JournalScope journal;
    World world;
    GameObject* go;
    Probe* probe;
    Fixture() {
        world.SetFixedFrameTime(1.0 / 60.0);
        go = GameObject::Create("Owner");
        probe = go->AddComponent<Probe>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
};

// Records the frame on which the routine got past its wait.
template <class W>
Routine WaitThenMark(W wait, int* frame) {
    // The wait was passed by value, so it lives in the routine's own frame and can be moved from
    // after the caller has returned.
    co_await std::move(wait);
    *frame = Time::frameCount();
}

// Counts before it waits, so the start call itself gives 1 and each frame adds one more: after 5
// frames the count is 6.
Routine Forever(int* count) {
    for (;;) {
        ++*count;
        co_await NextFrame();
    }
}

Routine Child(int* frame) {
    co_await WaitForSeconds(0.1f);
    *frame = Time::frameCount();
}

// Awaits the child directly, without starting it on a component. It goes on in the same frame in
// which the child ends.
Routine Parent(int* childFrame, int* parentFrame) {
    co_await Child(childFrame);
    *parentFrame = Time::frameCount();
}

}  // namespace

TEST(CoreRoutine, EachWaitResumesOnItsFrame) {
    // Declared outside the table because the predicates hold a reference to it; it is reset for
    // each case.
    bool flag = false;
    struct Case {
        const char* name;
        std::function<Routine(int*)> make;
        // Runs before the step, so it sees the number of the frame just finished. The flag
        // therefore turns true after frame 3 and the waiting routine goes on in frame 4.
        std::function<void(Fixture&)> during;  // run before each frame
        // Follows from frames of 1/60 s: 0.1 s is 6 frames. One frame is about 0.0167 s, short of
        // a 0.02 s fixed step, and two are about 0.033 s, so the first fixed step falls in frame
        // 2.
        int expectedFrame;
    };
    std::vector<Case> cases = {
        {"next frame", [](int* f) { return WaitThenMark(NextFrame(), f); }, nullptr, 1},
        {"zero seconds waits a frame", [](int* f) { return WaitThenMark(WaitForSeconds(0), f); },
         nullptr, 1},
        {"0.1 s at 60 fps", [](int* f) { return WaitThenMark(WaitForSeconds(0.1f), f); }, nullptr,
         6},
        {"real seconds ignore a zero time scale",
         [](int* f) { return WaitThenMark(WaitForSecondsRealtime(0.1f), f); },
         [](Fixture&) { Time::SetTimeScale(0); }, 6},
        {"end of frame comes in the first frame",
         [](int* f) { return WaitThenMark(WaitForEndOfFrame(), f); }, nullptr, 1},
        {"fixed step (the first 0.02 s step falls in frame 2)",
         [](int* f) { return WaitThenMark(WaitForFixedUpdate(), f); }, nullptr, 2},
        {"until a predicate",
         [&flag](int* f) { return WaitThenMark(WaitUntil([&flag] { return flag; }), f); },
         [&flag](Fixture&) { flag = Time::frameCount() >= 3; }, 4},
        {"while a predicate",
         [&flag](int* f) { return WaitThenMark(WaitWhile([&flag] { return !flag; }), f); },
         [&flag](Fixture&) { flag = Time::frameCount() >= 3; }, 4},
    };
    for (auto& c : cases) {
        flag = false;
        Fixture f;
        int frame = -1;
        f.probe->StartCoroutine(c.make(&frame));
        EXPECT_EQ(frame, -1) << c.name << ": never resumes inside its start";
        // The limit of 20 frames ends a case whose routine never resumes; the frame then stays at
        // -1 and the check below fails.
        for (int i = 0; i < 20 && frame < 0; ++i) {
            if (c.during) c.during(f);
            f.world.Step();
        }
        EXPECT_EQ(frame, c.expectedFrame) << c.name;
        // One case sets the time scale to zero, so it is put back before the next one runs.
        Time::SetTimeScale(1);
    }
}

TEST(CoreRoutine, ScaledWaitsStopWithTimeScaleZero) {
    Fixture f;
    int frame = -1;
    f.probe->StartCoroutine(WaitThenMark(WaitForSeconds(0.05f), &frame));
    Time::SetTimeScale(0);
    // Frames are still counted while scaled time stands still. The wait of 0.05 s needs 3 frames
    // of moving time, so it ends in frame 30 + 3.
    f.Frames(30);
    EXPECT_EQ(frame, -1);
    Time::SetTimeScale(1);
    f.Frames(3);
    EXPECT_EQ(frame, 33);
}

TEST(CoreRoutine, AwaitingAnotherRoutineGoesOnWhenItEnds) {
    Fixture f;
    int child = -1, parent = -1;
    f.probe->StartCoroutine(Parent(&child, &parent));
    f.Frames(10);
    EXPECT_EQ(child, 6);
    EXPECT_EQ(parent, 6);

    int waiter = -1, counted = 0;
    Coroutine running = f.probe->StartCoroutine(Forever(&counted));
    // Waits on a routine that is already running, through its handle, and not on one of its own.
    f.probe->StartCoroutine(WaitThenMark(running, &waiter));
    f.Frames(2);
    // Stopped after frame 12, so the waiting routine goes on in frame 13.
    f.probe->StopCoroutine(running);
    f.Frames(1);
    EXPECT_EQ(waiter, 13) << "a stopped routine counts as ended";
}

TEST(CoreRoutine, OwnershipEndsRoutines) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> act;
        // Being disabled is not enough to end a routine; the object going inactive is, whether
        // directly or through a parent.
        bool keepsRunning;
    };
    std::vector<Case> cases = {
        {"disabling the component does not end them",
         [](Fixture& f) { f.probe->SetEnabled(false); }, true},
        {"deactivating the object ends them", [](Fixture& f) { f.go->SetActive(false); }, false},
        {"deactivating a parent ends them",
         [](Fixture& f) {
             GameObject* p = GameObject::Create("Parent");
             f.go->transform()->SetParent(p->transform());
             p->SetActive(false);
         },
         false},
        {"destroying the owner ends them", [](Fixture& f) { Destroy(f.probe); }, false},
        {"stop all ends them", [](Fixture& f) { f.probe->StopAllCoroutines(); }, false},
    };
    for (auto& c : cases) {
        Fixture f;
        int count = 0;
        f.probe->StartCoroutine(Forever(&count));
        f.Frames(2);
        // This is 3: one turn in the start call and one in each of the two frames.
        int before = count;
        c.act(f);
        f.Frames(1);  // a deferred destroy lands at the end of this frame
        int after = count;
        // Brings the object back to show that ended routines do not resume with it. The object
        // itself is alive in every case, since only its probe is ever destroyed.
        f.go->SetActive(true);
        f.Frames(3);
        if (c.keepsRunning)
            EXPECT_GT(count, after) << c.name;
        else
            EXPECT_LE(count, before + 1)
                << c.name << " (and they do not come back on reactivation)";
    }
}

TEST(CoreRoutine, StartingOnAnInactiveObjectIsRefused) {
    Fixture f;
    LogCapture log;
    f.go->SetActive(false);
    int count = 0;
    Coroutine c = f.probe->StartCoroutine(Forever(&count));
    // The refused start gives an empty handle, and the body does not run at all, not even up to
    // its first wait, or the count would be 1.
    EXPECT_FALSE(c);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST(CoreRoutine, ARoutineThatThrowsIsLoggedAndEnds) {
    Fixture f;
    LogCapture log;
    auto boom = []() -> Routine {
        // Waits first, so that the exception comes out of a frame and not out of the start call.
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    Coroutine c = f.probe->StartCoroutine(boom());
    f.Frames(2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_FALSE(f.world.routines().IsRunning(c));
}

// A routine that fails, in its step or in its wait, ends alone: one error line names it and its
// object, and the other routines of that object and of others go on.
TEST(CoreRoutine, AFailingRoutineEndsAloneWithOneLineNamingItsObject) {
    struct Case {
        const char* name;
        // Makes the routine anew for each case, since a routine is handed over when it is started.
        std::function<Routine()> make;
    };
    const std::vector<Case> cases = {
        {"a step throws",
         []() -> Routine {
             co_await NextFrame();
             throw std::out_of_range("DateTime addition out of range");
         }},
        {"a wait predicate throws",
         []() -> Routine {
             auto failing = []() -> bool {
                 throw std::out_of_range("DateTime addition out of range");
             };
             // The exception comes from the engine asking the predicate, not from a step of the
             // routine's own body.
             co_await WaitUntil(failing);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.go->name = "Thrower";
        Probe* bystander = GameObject::Create("Bystander")->AddComponent<Probe>();
        int sameObject = 0, otherObject = 0;
        // Started before the failing routine, and the bystander's after it, so neither side of it
        // in the order may lose a turn.
        f.probe->StartCoroutine(Forever(&sameObject));
        LogCapture log;
        Coroutine failing = f.probe->StartCoroutine(c.make());
        bystander->StartCoroutine(Forever(&otherObject));
        f.Frames(5);

        EXPECT_FALSE(f.world.routines().IsRunning(failing));
        // The two endless routines are what is left. Each has 6 turns, one from its start and one
        // from each of the 5 frames.
        EXPECT_EQ(f.world.routines().Count(), 2u);
        EXPECT_EQ(sameObject, 6);
        EXPECT_EQ(otherObject, 6);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        std::string line;
        for (const LogLine& l : log.lines())
            if (l.level == LogLevel::Error) line = l.text;
        EXPECT_NE(line.find("DateTime addition out of range"), std::string::npos) << line;
        EXPECT_NE(line.find("'Thrower'"), std::string::npos) << line;
    }
}

// The scripted device clock started at the calendar's last second stays at its end: routines
// that read it every frame keep running and nothing is logged.
TEST(CoreRoutine, RoutinesReadingAClockAtTheCalendarEndGoOn) {
    Fixture f;
    // Replaces the clock for this scope. It starts one second before the calendar runs out, and
    // the 180 frames below cover three.
    ScopedClock clock(
        std::make_shared<GameTimeClock>(DateTime(9999, 12, 31, 23, 59, 59, DateTimeKind::Utc)));
    LogCapture log;
    DateTime last;
    int reads = 0;
    // The captures belong to the lambda object and not to the routine's frame, so the lambda is
    // kept in a named variable that lives on while the routine runs.
    auto readClock = [&]() -> Routine {
        for (;;) {
            last = DateTime::Now();
            ++reads;
            co_await NextFrame();
        }
    };
    Coroutine c = f.probe->StartCoroutine(readClock());
    f.Frames(180);
    EXPECT_TRUE(f.world.routines().IsRunning(c));
    // One read in the start call and one in each frame, so not a single turn was lost at the end
    // of the calendar.
    EXPECT_EQ(reads, 181);
    EXPECT_EQ(last, DateTime::MaxValue);
    // The text after the check is only evaluated when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST(CoreRoutine, ARoutineMayStopItselfAndDestroyItsOwner) {
    Fixture f;
    Probe* p = f.probe;
    auto self = [p]() -> Routine {
        co_await NextFrame();
        // Stops the routine that is running this very line. The code goes on to its next wait and
        // also destroys its owner, and after that it must not be resumed.
        p->StopAllCoroutines();
        DestroyImmediate(p->gameObject());
        co_await NextFrame();
    };
    p->StartCoroutine(self());
    f.Frames(3);
    EXPECT_EQ(f.world.routines().Count(), 0u);
}

TEST(CoreInvoke, RepeatingAndCancel) {
    Fixture f;
    // The first call comes after 0.1 s, at frame 6, and the next 0.2 s later, at frame 18.
    f.probe->InvokeRepeating("Tick", 0.1f, 0.2f);
    EXPECT_TRUE(f.probe->IsInvoking("Tick"));
    f.Frames(5);
    EXPECT_EQ(f.probe->ticks, 0);
    f.Frames(1);  // t = 0.1
    EXPECT_EQ(f.probe->ticks, 1);
    f.Frames(12);  // t = 0.3
    EXPECT_EQ(f.probe->ticks, 2);
    f.probe->CancelInvoke("Tick");
    // Asked without a name, this covers every pending call of the probe.
    EXPECT_FALSE(f.probe->IsInvoking());
    // Another 0.5 s, in which the calls due at 0.5 s and 0.7 s would have come.
    f.Frames(30);
    EXPECT_EQ(f.probe->ticks, 2);
}

TEST(CoreInvoke, OnceNeverInsideTheCallAndUnknownMethodsAreLogged) {
    Fixture f;
    LogCapture log;
    // A delay of zero still waits for the next frame, so the count is unchanged right after the
    // call.
    f.probe->Invoke("Tick", 0);
    EXPECT_EQ(f.probe->ticks, 0);
    f.Frames(1);
    EXPECT_EQ(f.probe->ticks, 1);
    f.Frames(5);
    EXPECT_EQ(f.probe->ticks, 1);
    f.probe->Invoke("Missing", 0);
    EXPECT_TRUE(log.Contains("Trying to Invoke method: Tests::Probe.Missing couldn't be called."));
    f.probe->Invoke("Tick", 0.5f);
    // The owner goes while a call is still pending; 60 frames then carry the world well past the
    // 0.5 s at which it was due.
    Destroy(f.go);
    f.Frames(60);
    EXPECT_EQ(f.world.IsInvoking(nullptr), false);
}
