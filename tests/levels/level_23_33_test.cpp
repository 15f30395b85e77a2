// Levels 23 and 33 played with real fingers: the basket pinched big for the ball or the arrow, and
// the bowling ball pinched big, aimed and thrown at the pins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Selectors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "levels/Level23/Level23.h"
#include "levels/Level33/Level33.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"
#include "toolkit/ZoomImage.h"

namespace level_play {
namespace {

using json = nlohmann::json;

// Plays two levels through scripted touches and checks how often each outcome was counted. The
// shared fixture sends JSON touch steps to the harness: an array places fingers 0 and 1 in that
// order, and an object with a null value lifts the finger its key names. SpreadTo leaves both
// fingers down, so an "ended" step has to follow before the next tap. Tests start their level,
// pinch where the case needs it, then act; several wait on after the first outcome so that a
// second one would show in the counts.
class TwoFingerLevels : public LevelPlayTest {
protected:
    // Uses EXPECT, so a step the harness refuses is reported with its reason but the test runs on;
    // failures after it may only follow from it.
    bool Touches(const json& fingers, const std::string& phase) {
        const bool ok = g().Do(json{{"touches", fingers}, {"phase", phase}});
        EXPECT_TRUE(ok) << g().failure();
        return ok;
    }
    // Two fingers spread from 200 to `span` pixels around `at` over `steps` frames, left down.
    void SpreadTo(const json& at, float span, int steps = 30) {
        Touches(json::array({Offset(at, -100, 0), Offset(at, 100, 0)}), "began");
        for (int i = 1; i <= steps; ++i) {
            // Half the gap between the fingers, worked out from the step number so rounding does
            // not build up. For a span of 700 it goes from 100 to about 108 on the first of 30
            // steps and 350 on the last; a span below 200 closes the fingers instead, so 20 ends
            // at 10.
            const float half = 100 + (span / 2 - 100) * static_cast<float>(i) / steps;
            Touches(json::array({Offset(at, -half, 0), Offset(at, half, 0)}), "moved");
        }
    }
};

// Level33 ------------------------------------------------------------------------------------

class Level33Test : public TwoFingerLevels {
protected:
    Level33::Bowling* Ball() { return Get<Level33::Bowling>("name:Bowling"); }
    engine::Transform* BallAt() { return Find("name:Bowling")->transform(); }
    // Reads x alone, which is enough while the ball is scaled evenly on its axes.
    float BallScale() { return BallAt()->localScale().x; }
    json BallPixel() { return PixelOf(Find("name:Bowling")); }
};

// One way of ending a pinch: the order in which the two fingers leave the screen. The name becomes
// the suffix of the test's name, so it must be unique and hold no spaces.
struct LiftOrder {
    const char* name;
    std::vector<json> lifts;  // one "ended" step each
};

class Level33PinchEnd : public Level33Test, public ::testing::WithParamInterface<LiftOrder> {};

// A lift at the end of a pinch must not be taken for the tap that throws the ball. The test checks
// that nothing happened after the lifts, then throws on purpose to show the ball still can be
// thrown.
TEST_P(Level33PinchEnd, LettingGoOfAPinchThrowsNothingAndTheNextTapThrows) {
    StartLevel(33);
    const engine::Vector3 home = BallAt()->position();
    // The ball grows to its limit here: 700 pixels is more than the spread needs to reach a scale
    // of 3, which is checked below.
    SpreadTo(BallPixel(), 700);
    for (const json& lift : GetParam().lifts) {
        Touches(lift, "ended");
        g().Frames(10);  // one finger left on the lane for a while
    }
    // Gives a throw started by mistake time to roll and be judged before the counts are read.
    g().Wait(2);
    EXPECT_EQ(g().Count("lose"), 0);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_NEAR(BallAt()->position().y, home.y, 1e-3) << "the ball never rolled";
    EXPECT_TRUE(Shown("name:Arrow")) << "the aim still shows";
    EXPECT_NEAR(BallScale(), 3, 1e-3);

    ASSERT_TRUE(g().Tap("name:AimArea")) << g().failure();
    EXPECT_TRUE(g().WaitFor("win", 4)) << "the big ball's throw takes every pin";
    // Waits past the win, so a second win or a late reload would be caught.
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("reload"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Level33, Level33PinchEnd,
    ::testing::Values(LiftOrder{"FirstFingerFirst", {json{{"0", nullptr}}, json{{"1", nullptr}}}},
                      LiftOrder{"SecondFingerFirst", {json{{"1", nullptr}}, json{{"0", nullptr}}}},
                      LiftOrder{"BothTogether", {json{{"0", nullptr}, {"1", nullptr}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pinch from a given scale and the range the ball must end in. Equal bounds mean the scale has
// to stop exactly at a limit.
struct ScaleCase {
    const char* name;
    float startScale;
    float span;  // pixels between the fingers at the end, from 200
    float lowest, highest;
};

class Level33Scale : public Level33Test, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(Level33Scale, ThePinchKeepsTheBallBetweenOneAndThree) {
    const ScaleCase c = GetParam();
    StartLevel(33);
    // Set before the pinch begins, so the spread works from this scale and not from the level's
    // own.
    BallAt()->SetLocalScale({c.startScale, c.startScale, c.startScale});
    SpreadTo(BallPixel(), c.span);
    // Read while both fingers are still down, so this tests the pinch itself and not what the
    // release does.
    EXPECT_GE(BallScale(), c.lowest);
    EXPECT_LE(BallScale(), c.highest);
    Touches(json{{"0", nullptr}, {"1", nullptr}}, "ended");
}

// The ranges fit a scale that changes by 1 for every 200 pixels of spread, not by ratio: from 3,
// closing 200 to 100 expects about 2.5 (3 - 0.5), where a ratio would give 1.5. From 1, opening to
// 400 expects about 2, and opening to 1000 would pass 3 and is held there.
INSTANTIATE_TEST_SUITE_P(Level33, Level33Scale,
                         ::testing::Values(ScaleCase{"FarApartStopsAtThree", 1, 1000, 3, 3},
                                           ScaleCase{"TogetherStopsAtOne", 1.5f, 20, 1, 1},
                                           ScaleCase{"AShortSpreadGrowsALittle", 1, 400, 1.9f,
                                                     2.1f},
                                           ScaleCase{"ANarrowingShrinks", 3, 100, 2.4f, 2.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pin can fall to the growing ball before any throw. It leaves listCots at once, and the win
// must still come when the throw takes the others.
TEST_F(Level33Test, PinsTheGrowingBallTouchesFallAndCountForTheWin) {
    StartLevel(33);
    auto* ball = Ball();
    ASSERT_NE(ball, nullptr);
    ASSERT_EQ(ball->listCots.size(), 6u);
    // Two pins stand close beside the ball, out of reach of its small size.
    Find("name:Pin4")->transform()->SetLocalPosition({-200, 0, 0});
    Find("name:Pin6")->transform()->SetLocalPosition({200, 0, 0});
    g().Frames(2);
    // Still six after two frames: the moved pins do not touch the ball at its starting size, so
    // the later drop to four is due to the growth.
    EXPECT_EQ(ball->listCots.size(), 6u);
    SpreadTo(BallPixel(), 700);
    Touches(json{{"0", nullptr}, {"1", nullptr}}, "ended");
    g().Frames(2);
    EXPECT_EQ(ball->listCots.size(), 4u) << "the two pins beside it fell";
    // The rest fall on the throw; the two already down still count.
    ASSERT_TRUE(g().Tap("name:AimArea")) << g().failure();
    EXPECT_TRUE(g().WaitFor("win", 4));
    EXPECT_EQ(g().Count("reload"), 0);
}

// The throw without a pinch: it must count one loss and reload the level, with no win.
TEST_F(Level33Test, ASmallBallLeavesPinsAndTheLaneIsSetUpAgain) {
    StartLevel(33);
    ASSERT_TRUE(g().Tap("name:AimArea")) << g().failure();
    g().Wait(0.5);
    EXPECT_FALSE(Shown("name:Arrow")) << "the aim hides as the ball rolls";
    ASSERT_TRUE(g().WaitFor("reload", 6));
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 1);
}

// The path keeps about 300 pixels from the ball (212, 212 is the 45 degree point), so only the
// angle changes: 0, 45, then 90 degrees.
TEST_F(Level33Test, CirclingOneFingerAimsTheBall) {
    StartLevel(33);
    const json ball = BallPixel();
    // Down to the right of the ball, then a quarter turn round to above it.
    const std::vector<json> path = {Offset(ball, 300, 0), Offset(ball, 212, 212),
                                    Offset(ball, 0, 300)};
    Touches(json{{"0", path[0]}}, "began");
    for (int i = 1; i < 3; ++i) {
        Touches(json{{"0", path[i]}}, "moved");
    }
    // The finger rests while the ball catches up with the angle; reading it straight after the
    // last move could find it still turning.
    g().Frames(60);
    const float z = BallAt()->eulerAngles().z;
    EXPECT_NEAR(z, 90, 2) << "the ball turned with the finger";
    Touches(json{{"0", nullptr}}, "ended");
}

// Level23 ------------------------------------------------------------------------------------

class Level23Test : public TwoFingerLevels {
protected:
    Level23::Ball* Ball() { return Get<Level23::Ball>("name:Ball"); }
    Level23::MoveForwardArrow* Arrow() { return Get<Level23::MoveForwardArrow>("name:Arrow"); }
    ZoomImage* Zoom() { return Get<ZoomImage>("name:Basket"); }
    // Does the whole pinch, lifts included, so a tap can follow directly. The default span of 700
    // is the one that brings the basket to full size.
    void PinchBasket(float span = 700) {
        SpreadTo(PixelOf(Find("name:Basket")), span);
        Touches(json{{"0", nullptr}, {"1", nullptr}}, "ended");
        g().Frames(2);
    }
};

TEST_F(Level23Test, TheBallFiredAtTheFullSizeBasketLandsInItAndWinsOnce) {
    StartLevel(23);
    PinchBasket();
    // Guards the setup: if the basket were short of its maximum, the shot below would fail for
    // another reason.
    ASSERT_TRUE(Zoom()->IsScaleMax());
    ASSERT_TRUE(g().Tap("name:Cannon")) << g().failure();
    ASSERT_TRUE(g().WaitFor("win", 4));
    EXPECT_TRUE(Ball()->hasLanded);
    // The landed ball takes no catch, and the cannon fires no second ball.
    engine::PointerEventData e;
    // Called directly and not through touches, so the ball's own checks are tested even if a tap
    // could no longer reach it.
    Ball()->OnPointerClick(e);
    Ball()->Fire();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
}

// A shot at a basket pinched by a given amount, and whether it should win.
struct FireCase {
    const char* name;
    float span;  // the pinch before the shot; 0: none
    bool wins;
};

class Level23Fire : public Level23Test, public ::testing::WithParamInterface<FireCase> {};

TEST_P(Level23Fire, OnlyTheLargestBasketCatchesTheBall) {
    StartLevel(23);
    if (GetParam().span > 0) PinchBasket(GetParam().span);
    ASSERT_TRUE(g().Tap("name:Cannon")) << g().failure();
    // Long enough for the ball to land either way; exactly one of win and reload must then have
    // been counted.
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), GetParam().wins ? 1 : 0);
    EXPECT_EQ(g().Count("reload"), GetParam().wins ? 0 : 1);
}

// The middle case matters most: a basket that has grown but is not at its largest must still miss
// the ball.
INSTANTIATE_TEST_SUITE_P(Level23, Level23Fire,
                         ::testing::Values(FireCase{"Unpinched", 0, false},
                                           FireCase{"HalfPinched", 400, false},
                                           FireCase{"FullyPinched", 700, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tapping the ball in the air is a second way to win, with the basket left unpinched. The half
// second lets the ball leave the cannon first.
TEST_F(Level23Test, ABallCaughtInFlightWinsEvenBelowFullSize) {
    StartLevel(23);
    ASSERT_TRUE(g().Tap("name:Cannon")) << g().failure();
    g().Wait(0.5);
    ASSERT_TRUE(g().Tap("name:Ball")) << g().failure();
    ASSERT_TRUE(g().WaitFor("win", 3));
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("reload"), 0) << "the caught ball never lands short";
}

// Unlike a missed ball, a missed arrow costs nothing: it returns to where it started, waits there,
// and can be shot again in the same level.
TEST_F(Level23Test, TheArrowPastTheSmallBasketComesBackAndWaits) {
    StartLevel(23);
    auto* arrow = Arrow();
    ASSERT_NE(arrow, nullptr);
    const engine::Vector3 start = arrow->transform()->position();
    ASSERT_TRUE(g().Tap("name:Bow")) << g().failure();
    g().Wait(0.2);
    EXPECT_GT(arrow->transform()->position().x, start.x) << "the arrow flies";
    g().Wait(2);
    EXPECT_TRUE(arrow->onBown) << "back on the bow";
    EXPECT_NEAR(arrow->transform()->position().x, start.x, 1e-3);
    // Another second at rest shows that the arrow does not set off again by itself.
    g().Wait(1);
    EXPECT_NEAR(arrow->transform()->position().x, start.x, 1e-3) << "and it waits there";
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 0);

    // The S key lets it fly as the bow does; it hits the grown basket.
    PinchBasket();
    g().Key("S");
    ASSERT_TRUE(g().WaitFor("win", 2));
    EXPECT_TRUE(arrow->isWin) << "the arrow stops in the basket";
}

// Both shots are in flight at the same full-size basket. The first to arrive wins, and the other
// must add no second win.
TEST_F(Level23Test, TheArrowAndTheBallEndTheLevelOnceBetweenThem) {
    StartLevel(23);
    PinchBasket();
    ASSERT_TRUE(g().Tap("name:Cannon")) << g().failure();
    ASSERT_TRUE(g().Tap("name:Bow")) << g().failure();
    ASSERT_TRUE(g().WaitFor("win", 2));
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), 1) << "the ball's landing wins nothing more";
    EXPECT_EQ(g().Count("lose"), 0);
}

// The same unpinched shot reloads the level in Level23Fire; here the level is won while the ball
// is in the air, so its landing must change nothing.
TEST_F(Level23Test, AMissedBallLandingAfterTheLevelWasWonReloadsNothing) {
    StartLevel(23);
    // The ball flies short; before it lands the level is won another way.
    ASSERT_TRUE(g().Tap("name:Cannon")) << g().failure();
    g().Frames(2);
    auto* game = levelRoot()->GetComponent<Level23::GamePlay>();
    ASSERT_NE(game, nullptr);
    game->Win(nullptr);
    // The repeated call checks that Win itself counts only once.
    game->Win(nullptr);
    g().Wait(4);
    EXPECT_TRUE(Ball()->hasLanded) << "the ball came down";
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("reload"), 0);
    EXPECT_EQ(g().Count("lose"), 0);
}

}  // namespace
}  // namespace level_play
