/*
 * Checks the animations that repeat or run in several stages: spins, flips, shuttling moves,
 * highlight pulses, punches and curved paths. Each test steps to times worked out from the lap
 * length and compares the pose there, since an endless animation has no final state to examine.
 * Endless ones are then killed by transform and watched for further movement, while finite ones
 * must call back exactly once. Most samples sit at the end of a lap or leg, or inside a pause,
 * where the expected value is simple.
 */
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "base/TweenControl.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiObject.h"

namespace toolkit_test {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

float AngleBetween(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

class TweenLoopTest : public ToolkitFixture {};

// The tilted start makes the object's own axes differ from the world's, and multiplying the turn
// on the right of start applies it about the own axis. An argument of 90 turns by -90 a lap, so
// the fourth lap is back at the start.
TEST_F(TweenLoopTest, SpinTurnsEachLapExactlyAboutItsOwnAxisAfterTheDelay) {
    struct SpinCase {
        const char* name;
        bool aboutY;
        Vector3 axis;
    };
    const SpinCase cases[] = {{"LocalRotateLoop", false, Vector3(0, 0, 1)},
                              {"LocalRotateLoopY", true, Vector3(0, 1, 0)}};
    constexpr float kLap = 0.5f;
    constexpr float kDelay = 0.25f;
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = Make();
        engine::Transform* t = go->transform();
        const Quaternion start = Quaternion::Euler(Vector3(10, 20, 30));
        t->SetRotation(start);
        if (c.aboutY)
            tc->LocalRotateLoopY(t, 90, kLap, -1, engine::Ease::Linear, kDelay);
        else
            tc->LocalRotateLoop(t, 90, kLap, -1, engine::Ease::Linear, kDelay);
        // A lap is the delay and the turn: 45 frames. Samples fall inside the delays.
        const int cycle = static_cast<int>((kDelay + kLap) * kFps);
        // Frame 3 lies in the first delay, which lasts 15 frames.
        StepFrames(3);
        EXPECT_LT(AngleBetween(t->rotation(), start), 1e-3f);
        for (int lap = 1; lap <= 4; ++lap) {
            SCOPED_TRACE(lap);
            // The samples fall 3 and 9 frames into each following delay: frames 48 and 54, then 93
            // and 99. Taking 6 off the later steps makes up for the 6 stepped below and keeps the
            // loop in phase.
            StepFrames(lap == 1 ? cycle : cycle - 6);
            const Quaternion expected =
                start * Quaternion::AngleAxis(-90.0f * static_cast<float>(lap), c.axis);
            EXPECT_LT(AngleBetween(t->rotation(), expected), 0.1f);
            StepFrames(6);
            EXPECT_LT(AngleBetween(t->rotation(), expected), 0.1f) << "turned during the delay";
            // One lap running at a time, and no trail of ended ones.
            EXPECT_EQ(tc->GetTweener(t).size(), 1u);
        }
        // The kill lands in the delay before the fifth lap, so it has to cancel a lap that is
        // waiting to turn.
        tc->KillTweener(t, false);
        const Quaternion stopped = t->rotation();
        StepSeconds(2);
        EXPECT_LT(AngleBetween(t->rotation(), stopped), 1e-3f);
        EXPECT_TRUE(tc->GetTweener(t).empty());
    }
}

TEST_F(TweenLoopTest, FlipTurnsWholeTurnsAndLoopsWithoutEverCallingBack) {
    auto* once = Make("Once");
    int onceDone = 0;
    tc->Flip(once, NameAxis::numY, 2, 1, false, [&] { ++onceDone; });
    float turned = 0;
    Quaternion last = once->transform()->rotation();
    for (int i = 0; i < kFps + 5; ++i) {
        StepFrames(1);
        // Two turns in one second are about 12 degrees a frame. Summing such small angles gives
        // the full 720, whereas comparing start with end would give 0.
        turned += AngleBetween(last, once->transform()->rotation());
        last = once->transform()->rotation();
    }
    EXPECT_NEAR(turned, 720, 1);
    EXPECT_EQ(onceDone, 1);

    auto* looping = Make("Looping");
    int loopDone = 0;
    tc->Flip(looping, NameAxis::numX, 1, 0.5f, true, [&] { ++loopDone; });
    // Four and a half laps of 0.5 s leave the object about half a turn from where it began.
    StepSeconds(2.25);
    // Mid-lap after four whole laps: still turning, never called back, one lap listed.
    EXPECT_GT(AngleBetween(looping->transform()->rotation(), Quaternion::identity), 90);
    EXPECT_EQ(loopDone, 0);
    EXPECT_EQ(tc->GetTweener(looping->transform()).size(), 1u);
}

TEST_F(TweenLoopTest, PunchPositionShuttlesUntilKilledByTarget) {
    auto* go = Make();
    engine::Transform* t = go->transform();
    t->SetPosition(Vector3(1, 1, 0));
    tc->PunchPosition(t, Vector3(3, 1, 0), 0.5f);
    for (int leg = 1; leg <= 4; ++leg) {
        SCOPED_TRACE(leg);
        StepSeconds(0.5);
        // Odd legs end at the target and even legs back at the start. The tolerance allows for a
        // frame on either side of the turning point.
        EXPECT_TRUE(Near(t->position(), leg % 2 ? Vector3(3, 1, 0) : Vector3(1, 1, 0), 0.05f));
        EXPECT_LE(tc->GetTweener(t).size(), 1u);
    }
    // Halfway along a return leg, which is listed nowhere: the kill by target still ends it.
    StepSeconds(0.75);
    tc->KillTweener(t, false);
    const Vector3 stopped = t->position();
    // The bounds prove that the kill caught it between the two ends; the wait that follows is
    // three legs long.
    EXPECT_GT(stopped.x, 1.1f);
    EXPECT_LT(stopped.x, 2.9f);
    StepSeconds(1.5);
    EXPECT_EQ(t->position(), stopped);
}

// A pulse up and back takes 0.5 s, so two whole laps fit into the 1.1 s allowed and the end comes
// at 1.0 s. The checks at 0.95 s and 1.05 s enclose that moment, and the scale must then settle at
// 0.5.
TEST_F(TweenLoopTest, TimedHighlightPulsesWholeLapsThenSettlesAndCallsBackOnce) {
    auto* go = Make();
    int done = 0;
    tc->HightLight(go, 1, 2, 0.25f, true, 1.1f, 0.5f, [&] { ++done; });
    EXPECT_TRUE(Near(go->transform()->localScale(), Vector3::one));
    StepSeconds(0.25);
    EXPECT_TRUE(Near(go->transform()->localScale(), Vector3(2, 2, 2), 0.05f));
    StepSeconds(0.7);
    EXPECT_EQ(done, 0);
    StepSeconds(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Near(go->transform()->localScale(), Vector3::one * 0.5f));
    StepSeconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Near(go->transform()->localScale(), Vector3::one * 0.5f));
    EXPECT_TRUE(tc->GetTweener(go->transform()).empty());
}

TEST_F(TweenLoopTest, UntimedHighlightPulsesUntilTheObjectsTweenersAreKilled) {
    auto* go = Make();
    tc->HightLight(go, 1, 2, 0.25f, false, 0, 1, nullptr);
    // Thirteen legs of 0.25 s, an odd number, so the scale is at its peak of 2.
    StepSeconds(3.25);
    EXPECT_TRUE(Near(go->transform()->localScale(), Vector3(2, 2, 2), 0.05f));
    tc->KillTweener(go->transform(), false);
    const Vector3 stopped = go->transform()->localScale();
    StepSeconds(0.5);
    EXPECT_EQ(go->transform()->localScale(), stopped);
}

TEST_F(TweenLoopTest, PunchScalePlaysItsLoopCountAndCallsBackOnceAtTheEnd) {
    struct PunchCase {
        int loop;
        engine::LoopType type;
        float seconds;
    };
    // Counts 0 and 1 both play once, for 0.5 s; 3 plays for 1.5 s. Each case is checked 0.05 s
    // before and after its end.
    const PunchCase cases[] = {{0, engine::LoopType::Restart, 0.5f},
                               {1, engine::LoopType::Restart, 0.5f},
                               {3, engine::LoopType::Yoyo, 1.5f}};
    for (const PunchCase& c : cases) {
        SCOPED_TRACE(c.loop);
        auto* go = Make();
        int done = 0;
        tc->PunchScale(go->transform(), Vector3(1, 1, 0), 0.5f, 10, 1, c.loop, c.type,
                       [&] { ++done; });
        StepSeconds(c.seconds - 0.05);
        EXPECT_EQ(done, 0);
        StepSeconds(0.1);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(Near(go->transform()->localScale(), Vector3::one));
    }
}

TEST_F(TweenLoopTest, BezierArcCrossesAtConstantSpeedPeaksMidwayAndCallsBackAtTheEnd) {
    struct ArcCase {
        const char* name;
        bool horizontal;
    };
    for (const ArcCase c : {ArcCase{"vertical", false}, ArcCase{"horizontal", true}}) {
        SCOPED_TRACE(c.name);
        auto* go = engine::CreateUiObject("Arc");
        engine::RectTransform* rect = engine::RectOf(go);
        int done = 0;
        // Both points have equal x and y, so the same numbers serve the vertical and the
        // horizontal arc. Halfway, the arc axis reads 40 from top while the travel axis reads 50,
        // half of end, and not the 40 of top.
        const Vector3 top(40, 40, 0);
        const Vector3 end(100, 100, 0);
        if (c.horizontal)
            tc->MoveFollowBenzierHorizontal(go, top, end, 0.5f, 0.5f, [&] { ++done; });
        else
            tc->MoveFollowBenzier(go, top, end, 0.5f, 0.5f, [&] { ++done; });
        // The axis of travel and the axis of the arc.
        const int across = c.horizontal ? 1 : 0;
        const int arc = c.horizontal ? 0 : 1;
        StepSeconds(0.25);
        EXPECT_NEAR(rect->anchoredPosition()[across], 25, 0.5f);
        StepSeconds(0.25);
        EXPECT_NEAR(rect->anchoredPosition()[across], 50, 0.5f);
        EXPECT_NEAR(rect->anchoredPosition()[arc], 40, 0.5f);
        // The two durations of 0.5 s add up to one second, so this stops at 0.95 s, just short of
        // the end.
        StepSeconds(0.45);
        EXPECT_EQ(done, 0);
        StepSeconds(0.1);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 100));
    }
}

}  // namespace
}  // namespace toolkit_test
