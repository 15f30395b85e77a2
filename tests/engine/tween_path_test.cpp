/*
 * Runs path and scale tweens on real objects in a stepped world, then checks the pure functions
 * that build smoothed paths and shake or punch keyframes. The fixture fixes the frame at 1/60
 * second, so the tests turn seconds into frame counts and look at the transform just before, at
 * and after the expected end. Arrival is observed in two ways: a callback in the options, and a
 * message sent by name to a script on the moved object. The vibration test needs no world and
 * works on the returned offsets.
 */
#include "engine/tween/PathTween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/Vibration.h"

namespace engine {
namespace {

// Counts the messages it receives, so a test can tell one arrival from a repeated one.
class PathListener : public Script {
public:
    void OnPathDone() { ++arrivals; }
    int arrivals = 0;
};

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tol = 1e-3f) {
    if ((actual - expected).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tol << " of " << expected;
}

class TweenPath : public ::testing::Test {
protected:
    // The completion message is given as a string, so the method has to be registered under that
    // same name before a tween can deliver it.
    TweenPath() {
        TypeRegistry::Instance()
            .Add<PathListener>("TweenPathTest::PathListener")
            .Method("OnPathDone", &PathListener::OnPathDone);
        world.SetFixedFrameTime(1.0 / 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    World world;
};

TEST_F(TweenPath, AtSpeedArrivesAfterLengthOverSpeedAndSendsItsMessage) {
    GameObject* go = GameObject::Create("walker");
    auto* listener = go->AddComponent<PathListener>();
    int called = 0;
    PathOptions o;
    o.completeMessage = "OnPathDone";
    o.onComplete = [&] { ++called; };
    // From the origin: 3 along x, then 4 up y; 7 units at 3.5 a second is 2 seconds.
    Tween t = PathTween::MoveAtSpeed(go->transform(), {{3, 0, 0}, {3, 4, 0}}, 3.5f, o);
    // One second at 3.5 units a second covers 3.5 units: the 3 along x, then 0.5 up the second
    // leg.
    Frames(60);
    EXPECT_TRUE(Near(go->transform()->position(), {3, 0.5f, 0})) << "constant speed";
    // 119 of the 120 frames have now run, so neither the message nor the end may have come yet.
    Frames(59);
    EXPECT_EQ(listener->arrivals, 0);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_EQ(listener->arrivals, 1);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(Near(go->transform()->position(), {3, 4, 0}, 1e-4f));
    Frames(30);
    EXPECT_EQ(listener->arrivals, 1);
}

TEST_F(TweenPath, InTimeEasesIn2DAndStopsWhenItsObjectIsKilled) {
    struct Case {
        std::string name;
        PathOptions options;
        Vector3 start;
        Vector3 atHalf;
        Vector3 atEnd;
    };
    PathOptions flat;
    flat.is2D = true;
    PathOptions eased;
    eased.ease = Ease::InQuad;
    PathOptions fixedStart;
    // With fromCurrent off the object's own position is not part of the path, so the list of
    // points must supply the start as well. The object placed at (9, 9, 0) shows that its position
    // is ignored.
    fixedStart.fromCurrent = false;
    // The path is 4 units long and takes one second. At half time the linear rows stand at 2,
    // while InQuad has covered 0.25 of the way and stands at 1.
    const std::vector<Case> cases = {
        {"linear by default", {}, {0, 0, 0}, {2, 0, 0}, {4, 0, 0}},
        {"2D keeps z", flat, {0, 0, 5}, {2, 0, 5}, {4, 0, 5}},
        {"eased", eased, {0, 0, 0}, {1, 0, 0}, {4, 0, 0}},
        {"path from its first point", fixedStart, {9, 9, 0}, {2, 0, 0}, {4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("p");
        go->transform()->SetPosition(c.start);
        std::vector<Vector3> points = {{4, 0, 0}};
        if (!c.options.fromCurrent) points = {{0, 0, 0}, {4, 0, 0}};
        PathTween::MoveInTime(go->transform(), points, 1, c.options);
        Frames(30);
        EXPECT_TRUE(Near(go->transform()->position(), c.atHalf));
        Frames(30);
        EXPECT_TRUE(Near(go->transform()->position(), c.atEnd));
    }

    GameObject* go = GameObject::Create("stopped");
    int kills = 0;
    PathTween::MoveInTime(go->transform(), {{10, 0, 0}}, 1).OnKill([&] { ++kills; });
    PathTween::ScaleToZero(go->transform(), 1);
    Frames(30);
    // Both the move and the scale are counted, though the kill callback below fires once because
    // it was set on the move alone.
    EXPECT_EQ(Tweens::Kill(go), 2);
    const Vector3 held = go->transform()->position();
    Frames(30);
    EXPECT_TRUE(Near(go->transform()->position(), held, 1e-6f));
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenPath, ScalesToAValueOrToZeroAndSendsItsMessage) {
    GameObject* go = GameObject::Create("s");
    auto* listener = go->AddComponent<PathListener>();
    PathOptions o;
    o.completeMessage = "OnPathDone";
    PathTween::ScaleTo(go->transform(), {3, 3, 3}, 1, o);
    // Scale starts at 1, so halfway to 3 it is 2; the options set no ease and the change is
    // linear.
    Frames(30);
    EXPECT_TRUE(Near(go->transform()->localScale(), {2, 2, 2}));
    Frames(30);
    EXPECT_EQ(listener->arrivals, 1);
    PathTween::ScaleToZero(go->transform(), 0.5f, o);
    Frames(30);
    EXPECT_TRUE(Near(go->transform()->localScale(), Vector3::zero, 1e-5f));
    EXPECT_EQ(listener->arrivals, 2);
}

TEST_F(TweenPath, SmoothingKeepsTheGivenPointsOnTheCurve) {
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    struct Case {
        int subdivisions;
        size_t count;
    };
    // Each of the 3 spans is cut into the given number of pieces and the last point is added: 3 *
    // 5 + 1 = 16.
    for (Case c : {Case{1, 4}, Case{2, 7}, Case{5, 16}}) {
        SCOPED_TRACE(c.subdivisions);
        const std::vector<Vector3> smooth = PathTween::Smooth(points, c.subdivisions);
        ASSERT_EQ(smooth.size(), c.count);
        for (size_t i = 0; i < points.size(); ++i) {
            // Given point i lands at i * subdivisions, so with 5 pieces point 2 is at index 10.
            const size_t at = c.subdivisions < 2 ? i : i * c.subdivisions;
            EXPECT_TRUE(Near(smooth[at], points[i], 1e-5f)) << i;
        }
        // A curve through the same points cannot be shorter than the straight segments joining
        // them; the margin allows for float rounding.
        EXPECT_GE(PathTween::Length(smooth), PathTween::Length(points) - 1e-4f);
    }
    // A straight line stays on the line and runs one way.
    const std::vector<Vector3> line =
        PathTween::Smooth(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 4);
    for (size_t i = 1; i < line.size(); ++i) {
        EXPECT_EQ(line[i].y, 0.0f);
        EXPECT_GT(line[i].x, line[i - 1].x);
    }
    EXPECT_TRUE(PathTween::Smooth(std::vector<Vector3>{}, 4).empty());
}

TEST(TweenVibration, KeyframesStartAndEndAtRestAndPunchesFade) {
    // A fixed seed makes the random shake the same on each run.
    RandomScope seed(7);
    const std::vector<Vector3> shake = ShakeOffsets(1, {1, 2, 0}, 10, 90, true);
    ASSERT_EQ(shake.size(), 11u);
    EXPECT_EQ(shake.front(), Vector3::zero);
    EXPECT_EQ(shake.back(), Vector3::zero);
    for (const Vector3& v : shake) {
        EXPECT_LE(std::abs(v.x), 1.0f + 1e-5f);
        EXPECT_LE(std::abs(v.y), 2.0f + 1e-5f);
        EXPECT_EQ(v.z, 0.0f) << "no strength, no motion";
    }

    const std::vector<Vector3> punch = PunchOffsets(1, {0, 1, 0}, 6, 0.5f);
    ASSERT_EQ(punch.size(), 7u);
    EXPECT_TRUE(Near(punch[1], {0, 1, 0}));
    EXPECT_LT(punch[2].y, 0.0f) << "swings past the start";
    // Compares each keyframe with the one two before it, not with its neighbour, and stops short
    // of the last.
    for (size_t i = 3; i + 1 < punch.size(); ++i)
        EXPECT_LT(std::abs(punch[i].y), std::abs(punch[i - 2].y)) << "each swing shrinks";
    // Seven keyframes make six steps in the second, so 1/12 is halfway through the first step,
    // between 0 and 1.
    EXPECT_TRUE(Near(SampleOffsets(punch, 1.0f / 12), {0, 0.5f, 0}));
}

}  // namespace
}  // namespace engine
