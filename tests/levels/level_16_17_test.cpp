// Levels 16 and 17 played with two real fingers: the lamp lit by holding its plug and the wall
// socket at once, and the gift box held down by one finger while another pulls its lid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Selectors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "levels/Level16/Level16.h"
#include "levels/Level17/Level17.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"

namespace level_play {
namespace {

using engine::Vector2;
using engine::Vector3;

// Each finger is driven through the engine's input source, so the level sees a touch as the device
// would send it. Frames run after each change, which lets one event be handled before the next
// arrives.
class LampAndBox : public LevelPlayTest {
protected:
    Vector2 PointOf(const std::string& selector) {
        auto p = engine::ScreenPointOf(Find(selector));
        EXPECT_TRUE(p.has_value()) << selector;
        // A missing object has already recorded a failure, and the zero point merely lets the test
        // run on to its end.
        return p.value_or(Vector2{});
    }
    // A finger down at a screen point (pixels from the bottom-left), moved in small steps.
    void Down(int finger, Vector2 at) {
        // `finger` also indexes _at and so must be 0 to 3. The place is stored because a later
        // MoveTo starts from it.
        engine::Input::source().TouchDown(finger, at);
        _at[finger] = at;
        g().Frames(2);
    }
    void MoveTo(int finger, Vector2 to, int steps = 8) {
        const Vector2 from = _at[finger];
        // The last step is steps / steps = 1, so the finger ends exactly on `to`. A pull from 250
        // to 380 in eight steps moves 130 / 8 = 16.25 pixels a frame, which gives the level a
        // series of drag events instead of one jump.
        for (int i = 1; i <= steps; ++i) {
            engine::Input::source().TouchMove(finger,
                                              from + (to - from) * (static_cast<float>(i) / steps));
            g().Frames(1);
        }
        _at[finger] = to;
    }
    void Up(int finger) {
        engine::Input::source().TouchUp(finger);
        g().Frames(2);
    }

private:
    // The last place of each finger, indexed by its number. Up() leaves the entry alone, and the
    // next Down() of that finger overwrites it.
    Vector2 _at[4];
};

// Level16 ------------------------------------------------------------------------------------

// One finger going down on (or up from) the plug or the socket.
struct Hold {
    // When this is false the finger is lifted wherever it is and `target` is not read, so the
    // cases leave it empty.
    bool down;
    int finger;
    const char* target;
};

struct HoldCase {
    const char* name;
    std::vector<Hold> holds;
    bool wins;
};

class Level16Holds : public LampAndBox, public ::testing::WithParamInterface<HoldCase> {};

constexpr const char* kPlug = "name:point_people";
constexpr const char* kSocket = "name:BoxElectric";

// The holds are played in order with a few frames between them, then four seconds cover the smoke
// that precedes the win. An incomplete pair gives no cross either, just no lamp.
TEST_P(Level16Holds, OnlyBothHeldTogetherLightTheLamp) {
    StartLevel(16);
    for (const Hold& h : GetParam().holds) {
        if (h.down)
            Down(h.finger, PointOf(h.target));
        else
            Up(h.finger);
        g().Frames(5);
    }
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), GetParam().wins ? 1 : 0);
    EXPECT_EQ(g().Count("lose"), 0);
    EXPECT_EQ(Shown("Room/Happy"), GetParam().wins);
}

// Either order wins, and letting go after the pair is complete does not take the win back. What
// fails is a gap: in PlugLetGoBeforeTheSocket the two parts are touched one after the other and
// never together. PlugAgainAndAgain holds the same part twice, which must not count as two parts.
INSTANTIATE_TEST_SUITE_P(
    Level16, Level16Holds,
    ::testing::Values(
        HoldCase{"PlugThenSocket", {{true, 0, kPlug}, {true, 1, kSocket}}, true},
        HoldCase{"SocketThenPlug", {{true, 0, kSocket}, {true, 1, kPlug}}, true},
        HoldCase{"PairThenBothLetGo",
                 {{true, 0, kPlug}, {true, 1, kSocket}, {false, 1, ""}, {false, 0, ""}},
                 true},
        HoldCase{"PlugLetGoBeforeTheSocket",
                 {{true, 0, kPlug}, {false, 0, ""}, {true, 0, kSocket}},
                 false},
        HoldCase{"SocketLetGoBeforeThePlug",
                 {{true, 0, kSocket}, {false, 0, ""}, {true, 1, kPlug}, {false, 1, ""}},
                 false},
        HoldCase{"PlugAgainAndAgain",
                 {{true, 0, kPlug}, {false, 0, ""}, {true, 1, kPlug}, {false, 1, ""}},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LampAndBox, Level16TheZapAndTheSmokeComeFirstThenTheLampLightsOnce) {
    StartLevel(16);
    auto* plug = Get<Level16::Electric>(kPlug);
    // The component is kept because the test needs its sad2 sprite for comparison and later calls
    // its CheckWin() directly.
    ASSERT_NE(plug, nullptr);
    EXPECT_FALSE(Shown("Room/Smoke"));
    Down(0, PointOf(kPlug));
    Down(1, PointOf(kSocket));

    EXPECT_TRUE(Shown("Room/Smoke"));
    EXPECT_EQ(Get<engine::Image>("Room/Man")->sprite.get(), plug->sad2.get()) << "zapped";
    EXPECT_TRUE(Shown("Room/Man"));
    EXPECT_FALSE(Shown("Room/Happy")) << "the lamp waits for the smoke";
    // No waiting comes between the second finger and these checks, so they see the stage after the
    // zap and before the lamp. A wait above them would let the win arrive and spoil the order
    // being tested.
    EXPECT_EQ(g().Count("win"), 0);

    ASSERT_TRUE(g().WaitFor("win", 5));
    EXPECT_TRUE(Shown("Room/Happy"));
    EXPECT_FALSE(Shown("Room/Man"));
    EXPECT_FALSE(Shown("Room/Sparks"));

    // The pair completed again by the bound code changes nothing.
    plug->CheckWin();
    // Three seconds outlast the smoke, so a second round started by the extra call would have time
    // to raise the count to two.
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
}

TEST_F(LampAndBox, Level16AReloadWhileTheSmokeRisesLeavesNoWinBehind) {
    StartLevel(16);
    Down(0, PointOf(kPlug));
    Down(1, PointOf(kSocket));
    // The reload has to fall while the smoke is still rising. If the pair had not been completed,
    // the missing win at the end would prove nothing.
    ASSERT_TRUE(Shown("Room/Smoke"));
    // Both fingers are lifted first, so the reloaded level does not begin with the plug or the
    // socket already held.
    Up(1);
    Up(0);
    LevelManager::Instance->LoadCurrentLevel(true);
    ASSERT_TRUE(g().WaitFor("level", 5));
    // The hold cases above get their win within the same four seconds, so a callback left over
    // from the old level would show up here.
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), 0) << "the smoke of the old level called nothing";
    ASSERT_NE(levelRoot(), nullptr);
    EXPECT_FALSE(Shown("Room/Happy"));
}

// Level17 ------------------------------------------------------------------------------------

// A finger down, moved or up; points are canvas units from the box's pivot (the lid starts
// 192 units above it).
struct BoxStep {
    // For 'u' the coordinates are not used, since Up() takes only the finger. That is why the
    // cases leave x and y at zero.
    char op;  // 'd' down, 'm' move, 'u' up
    int finger;
    float x = 0;
    float y = 0;
};

// `crosses` is an exact count, so a pattern that punished both the drag and the release would fail
// with two.
struct BoxCase {
    const char* name;
    std::vector<BoxStep> steps;
    int wins;
    int crosses;
};

class Level17Box : public LampAndBox, public ::testing::WithParamInterface<BoxCase> {
protected:
    engine::Transform* Box() {
        engine::GameObject* go = Find("Box");
        return go ? go->transform() : nullptr;
    }
    // The box's pivot on screen, taken once before any finger moves it.
    Vector2 _pivot;
    void Play(const std::vector<BoxStep>& steps) {
        for (const BoxStep& s : steps) {
            // Points are measured from the pivot found at the start, not from where the box is
            // now. After a drag has moved the box, {150, -150} still means the same place on
            // screen. FindPivot() must therefore run before Play().
            const Vector2 at = _pivot + Vector2{s.x, s.y} * _pixelsPerUnit;
            if (s.op == 'd') Down(s.finger, at);
            if (s.op == 'm') MoveTo(s.finger, at);
            if (s.op == 'u') Up(s.finger);
        }
    }
    void FindPivot() {
        auto body = engine::ScreenPointOf(Find("Box/Body"));
        ASSERT_TRUE(body.has_value());
        // The body's centre stands 15 units below the pivot on the 1080-wide canvas.
        _pixelsPerUnit = 1.0f;
        // The body's centre is what can be found on screen, so the pivot is reckoned from it by
        // adding the 15 units back.
        _pivot = *body + Vector2{0, 15};
    }
    float _pixelsPerUnit = 1;
};

TEST_P(Level17Box, OnlyBottomThenLidOpensTheBoxAndEveryOtherPatternEndsAtHome) {
    StartLevel(17);
    ASSERT_NE(Box(), nullptr);
    // Home is the zero point in both spaces, which lets the checks at the end compare the world
    // position with zero.
    EXPECT_EQ(Box()->position(), Vector3::zero);
    EXPECT_EQ(Box()->localPosition(), Vector3::zero);
    FindPivot();
    Play(GetParam().steps);
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), GetParam().wins);
    EXPECT_EQ(g().Count("lose"), GetParam().crosses);
    const Vector3 at = Box()->position();
    EXPECT_NEAR(at.x, 0, 1e-3);
    EXPECT_NEAR(at.y, 0, 1e-3);
}

// The first finger goes down and the second decides: bottom at -100, then lid at 250 opens the
// box, while the reverse order or two fingers on one part only locks it, without a cross. A single
// finger let go, moved or not, costs one cross.
INSTANTIATE_TEST_SUITE_P(
    Level17, Level17Box,
    ::testing::Values(
        BoxCase{"TapOnTheBottom", {{'d', 0, 0, -100}, {'u', 0}}, 0, 1},
        BoxCase{"TapOnTheLid", {{'d', 0, 0, 250}, {'u', 0}}, 0, 1},
        BoxCase{"BottomThenLidThenPull",
                {{'d', 0, 0, -100}, {'d', 1, 0, 250}, {'m', 1, 0, 380}, {'u', 1}, {'u', 0}},
                1,
                0},
        BoxCase{"LidThenBottomLocks",
                {{'d', 0, 0, 250}, {'d', 1, 0, -100}, {'m', 1, 150, -150}, {'u', 1}, {'u', 0}},
                0,
                0},
        BoxCase{"TwoBottomFingersLock",
                {{'d', 0, -100, -100}, {'d', 1, 100, -100}, {'m', 1, 100, 300}, {'u', 1}, {'u', 0}},
                0,
                0},
        BoxCase{"TwoLidFingersLock",
                {{'d', 0, -100, 250}, {'d', 1, 100, 250}, {'m', 1, 100, 380}, {'u', 1}, {'u', 0}},
                0,
                0},
        BoxCase{"OneFingerDragAndLetGo", {{'d', 0, 0, -100}, {'m', 0, 150, -250}, {'u', 0}}, 0, 1},
        // Moved by the first finger, then locked by a second on the bottom: the next drag
        // sends it home with one cross, and the releases add none.
        BoxCase{"MovedThenLockedGoesHomeOnce",
                {{'d', 0, 0, -100},
                 {'m', 0, 150, -200},
                 {'d', 1, 150, -150},
                 {'m', 1, 200, -150},
                 {'m', 1, 250, -150},
                 {'u', 1},
                 {'u', 0}},
                0,
                1}),
    [](const auto& info) { return std::string(info.param.name); });

// The first half drags the box and lets go for one cross. The second half opens it using the same
// pivot, which works because the box has gone home by then.
TEST_F(Level17Box, TheBoxFollowsOneFingerAndTheOpenLidTakesItsPose) {
    StartLevel(17);
    FindPivot();
    Play({{'d', 0, 0, -100}, {'m', 0, 150, -200}});
    g().Frames(5);
    EXPECT_GT(Box()->position().x, 0.5f) << "the box went right with the finger";
    Up(0);
    g().Wait(1);
    EXPECT_EQ(g().Count("lose"), 1);

    // Together with the second above this gives the cross two seconds to vanish, as it would
    // otherwise take the touches that follow.
    g().Wait(1);  // the cross shrinks away
    Play({{'d', 0, 0, -100}, {'d', 1, 0, 250}, {'m', 1, 0, 380}});
    ASSERT_TRUE(g().WaitFor("win", 5));
    engine::Transform* lid = Find("Box/Lid")->transform();
    engine::Transform* open = Find("Box/LidOpen")->transform();
    // LidOpen serves as the target: the lid must end with its local position and its angle. Both
    // are children of Box, so their local positions can be compared directly.
    EXPECT_NEAR(lid->localPosition().x, open->localPosition().x, 1e-2);
    EXPECT_NEAR(lid->localPosition().y, open->localPosition().y, 1e-2);
    EXPECT_NEAR(lid->eulerAngles().z, open->eulerAngles().z, 1e-2);
    EXPECT_EQ(g().Count("lose"), 1) << "the release after the win shows no cross";
}

}  // namespace
}  // namespace level_play
