// Levels 31 and 35 played with real touches: the shell game and its rigged last round, the
// penalty kicks with the ball stuck on the line, and the darts with the clock that stops time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/TweenControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "levels/Level31/Level31.h"
#include "levels/Level35/Darts.h"
#include "levels/Level35/Penalty.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"

namespace level_play {
namespace {

// Level31 ------------------------------------------------------------------------------------

class ShellGame : public LevelPlayTest {
protected:
    Level31::GamePlay* Game() { return levelRoot()->GetComponent<Level31::GamePlay>(); }
    std::string Box(int i) { return "Table/Box" + std::to_string(i); }
    // Start, then the show and the five swaps, until the boxes take a pick.
    void Deal() {
        // The wait follows the round's speed, two lengths of `time` for each of the five swaps:
        // 12.5 seconds at a time of 1, 9.5 at 0.7. A change to the length of the show or to the
        // number of swaps must be carried over here, or the pick comes while taps are still
        // blocked.
        const float swaps = Game()->time;
        ASSERT_TRUE(g().Tap("Start")) << g().failure();
        g().Wait(2 + 10 * swaps + 0.5);
    }
    // Lets the tick or the cross shrink away and the lifted box come down.
    void Settle() { g().Wait(3); }
    // `yellowBox` is read only after the deal, so the tap goes to the box that holds the ball once
    // the swaps are over. On the last round this wins only with the label rubbed off.
    void WinRound() {
        Deal();
        ASSERT_TRUE(g().Tap(Box(Game()->yellowBox))) << g().failure();
        Settle();
    }
    // Back and forth over the label, a drag event each frame.
    void Rub() {
        // The first leg covers 300 and the three after it 600 each, 2100 in all within 1.2
        // seconds. The label must be showing, since the stroke starts on it.
        ASSERT_TRUE(g().Do(nlohmann::json::parse(R"({"stroke": ["Cheat",
            {"at": "Cheat", "offset": [300, 0]}, {"at": "Cheat", "offset": [-300, 0]},
            {"at": "Cheat", "offset": [300, 0]}, {"at": "Cheat", "offset": [-300, 0]}],
            "duration": 1.2})")))
            << g().failure();
    }
};

TEST_F(ShellGame, RoundsCountDownTheLabelAndAWrongPickReplaysTheRoundInPlace) {
    StartLevel(31);
    auto* game = Game();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Get<engine::Text>("Round")->text(), "X 3");

    // A wrong box on the first round: the cross, and the same round again at the same speed.
    Deal();
    // Adding one and wrapping at three gives a box other than the right one in every case: 0 gives
    // 1, 1 gives 2, 2 gives 0.
    const int wrong = (game->yellowBox + 1) % 3;
    ASSERT_TRUE(g().Tap(Box(wrong)));
    g().Wait(2.5);
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_EQ(g().Count("reload"), 0) << "a miss resets in place";
    EXPECT_EQ(game->blackPoints.size(), 3u);
    EXPECT_FLOAT_EQ(game->time, 1);
    EXPECT_FALSE(Shown("Start")) << "the round replays without the start button";
    // Deal() can't be used for the replay because it taps Start, which stays hidden after a miss.
    // The fixed wait covers the 12.5 seconds of a deal at full speed, with some left for the reset
    // before it.
    g().Wait(14);
    ASSERT_TRUE(g().Tap(Box(game->yellowBox)));
    Settle();
    EXPECT_EQ(game->blackPoints.size(), 2u);
    EXPECT_EQ(Get<engine::Text>("Round")->text(), "X 2");
    // A right pick shortens `time` from 1 to 0.7, while the miss above left it at 1. The next
    // Deal() picks up the new value by itself.
    EXPECT_NEAR(game->time, 0.7f, 1e-4);
    EXPECT_TRUE(Shown("Start"));
    EXPECT_FALSE(Shown("Cheat"));

    WinRound();
    EXPECT_EQ(game->blackPoints.size(), 1u);
    EXPECT_EQ(Get<engine::Text>("Round")->text(), "X 1");
    EXPECT_TRUE(Shown("Cheat")) << "the last round brings its label";
    EXPECT_EQ(g().Count("win"), 0);
}

// Taps on all three boxes, first half a second into the show and then among the swaps, hit the
// right box as well as the wrong ones. A wrong pick let through would show as a loss, a right one
// as a marker gone from `blackPoints`, as the first round gives no win.
TEST_F(ShellGame, TapsDuringTheShowAndTheSwapsAreBlocked) {
    StartLevel(31);
    ASSERT_TRUE(g().Tap("Start"));
    g().Wait(0.5);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(g().Tap(Box(i)));
    g().Wait(4);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(g().Tap(Box(i)));
    g().Wait(1);
    EXPECT_EQ(g().Count("lose"), 0);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(Game()->blackPoints.size(), 3u);
}

// The last round: with the label showing, the ball is never under the picked box; rubbed off, the
// pick is fair and the game is won once.
class ShellGameLastRound : public ShellGame, public ::testing::WithParamInterface<bool> {};

// Two won rounds leave one marker, which brings the label and the rigged pick. Both cases then
// play the same deal and pick the box that holds the ball at that moment, so only the rubbing can
// change the outcome.
TEST_P(ShellGameLastRound, IsRiggedUnlessTheLabelIsRubbedOff) {
    const bool rubbed = GetParam();
    StartLevel(31);
    WinRound();
    WinRound();
    auto* game = Game();
    ASSERT_EQ(game->blackPoints.size(), 1u);
    // The rub has to come before the deal: it changes `time`, and Deal() works out its wait from
    // `time` before it taps Start.
    if (rubbed) {
        Rub();
        EXPECT_LE(Get<engine::Text>("Cheat")->color().a, Level31::GamePlay::kCheatAlpha);
        EXPECT_NEAR(game->time, Level31::Box::kRubbedTime, 1e-4);
    }
    Deal();
    // The pick is kept in a local because the rigged round changes `yellowBox` once a box is
    // tapped. Comparing the two afterwards shows whether the ball moved away.
    const int picked = game->yellowBox;
    ASSERT_TRUE(g().Tap(Box(picked)));
    g().Wait(3);
    if (rubbed) {
        EXPECT_EQ(game->yellowBox, picked);
        EXPECT_EQ(g().Count("win"), 1);
        EXPECT_EQ(g().Count("lose"), 0);
        // The bound pick again changes nothing once the game is won.
        game->CheckPick(picked);
        g().Wait(3);
        EXPECT_EQ(g().Count("win"), 1);
    } else {
        EXPECT_NE(game->yellowBox, picked) << "the ball left the picked box";
        EXPECT_EQ(g().Count("lose"), 1);
        EXPECT_EQ(g().Count("win"), 0);
        EXPECT_EQ(game->blackPoints.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Label, ShellGameLastRound, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rubbed" : "Showing"; });

// Level35: penalty ---------------------------------------------------------------------------

class Penalty : public LevelPlayTest {
protected:
    Level35::GamePlay* Game() { return levelRoot()->GetComponent<Level35::GamePlay>(); }
    Level35::Ball* Ball() { return Get<Level35::Ball>("Field/Ball"); }
    // The keeper held still at `x`, where the shot finds him or not.
    void PlaceKeeper(float x) {
        auto* game = Game();
        // The keeper's movement and any tween on him are ended before he is placed, since either
        // could carry him off `x` before the shot. Only x is set; his height stays as it was.
        game->KeeperStopMove();
        TweenControl::GetInstance()->KillTweener(game->goalKeeper.get(), false);
        const engine::Vector2 at = game->goalKeeper->anchoredPosition();
        game->goalKeeper->SetAnchoredPosition({x, at.y});
    }
    float AimX() { return Get<engine::RectTransform>("Field/Red")->anchoredPosition().x; }
    // Two goals already scored: the next shot is the last.
    void SkipToLastShot() {
        // The ticks are made directly, without any shots, taking `pointBlacks` from three to one.
        // Call this on a freshly started level, as the check below expects exactly one marker
        // left.
        Game()->CreateTick();
        Game()->CreateTick();
        ASSERT_EQ(Game()->pointBlacks.size(), 1u);
    }
};

TEST_F(Penalty, TheAimKeepsCyclingAndASaveRepeatsTheShotWithNoTick) {
    StartLevel(35);
    auto* game = Game();
    ASSERT_NE(game, nullptr);
    const float first = AimX();
    // The wait is slightly longer than the 0.6 seconds between jumps, so at least one jump falls
    // within it wherever in the cycle it starts.
    g().Wait(0.65);
    EXPECT_NE(AimX(), first) << "the aim jumps every 0.6 s";

    // With the keeper in the middle, the loop steps a frame at a time until the aim is within 1 of
    // the middle too, then shoots at once, before the next jump. It relies on the aim having a
    // stop there.
    PlaceKeeper(0);
    while (std::abs(AimX()) > 1) g().Frames(1);
    ASSERT_TRUE(g().Tap("Shoot"));
    g().Wait(1.5);
    EXPECT_EQ(game->pointBlacks.size(), 3u) << "saved: no tick";
    EXPECT_TRUE(Shown("Shoot"));
    const float after = AimX();
    g().Wait(0.65);
    EXPECT_NE(AimX(), after) << "the aim cycles again after the save";
}

TEST_F(Penalty, AGoalTicksAMarkerAndQuickensTheKeeper) {
    StartLevel(35);
    auto* game = Game();
    // The keeper stands to the right, 90 short of half the width of `gon`, and the loop holds the
    // shot until the aim is at -100 or further left. A width of 600, for example, would put him at
    // 210, well away from the shot.
    PlaceKeeper(Game()->gon->sizeDelta().x / 2 - 90);
    while (AimX() > -100) g().Frames(1);
    ASSERT_TRUE(g().Tap("Shoot"));
    g().Wait(2);
    EXPECT_EQ(game->pointBlacks.size(), 2u);
    // One goal takes the keeper's move time from 1 to 0.9, so each way across is quicker for the
    // next shot.
    EXPECT_NEAR(game->timeMoveGoalKeeper, 0.9f, 1e-4);
    EXPECT_TRUE(Shown("Shoot"));
    EXPECT_EQ(g().Count("win"), 0);
}

// The last shot never wins by itself, saved or scored: it stops on the line with the bar.
class PenaltyLastShot : public Penalty, public ::testing::WithParamInterface<bool> {};

// The saved case puts keeper and aim both in the middle, the scored case puts them on opposite
// sides. Everything after the shot is checked the same way for both, since the last shot must end
// on the line either way.
TEST_P(PenaltyLastShot, StopsOnTheLineAndADrainedBarRetakesIt) {
    const bool saved = GetParam();
    StartLevel(35);
    SkipToLastShot();
    PlaceKeeper(saved ? 0 : Game()->gon->sizeDelta().x / 2 - 90);
    if (saved)
        while (std::abs(AimX()) > 1) g().Frames(1);
    else
        while (AimX() > -100) g().Frames(1);
    ASSERT_TRUE(g().Tap("Shoot"));
    g().Wait(1);
    EXPECT_TRUE(Ball()->isCanshake);
    EXPECT_TRUE(Shown("Bar"));
    EXPECT_TRUE(Shown("Hand"));
    EXPECT_FALSE(Shown("Tip"));
    EXPECT_EQ(g().Count("win"), 0);

    // Three more seconds see the bar run out, and the further second below lets the shot be set up
    // again. The loss must not bring a reload, or the single marker left would go back to three.
    g().Wait(3);
    EXPECT_EQ(g().Count("lose"), 1) << "the drained bar is the cross";
    EXPECT_EQ(g().Count("reload"), 0);
    EXPECT_EQ(g().Count("win"), 0);
    g().Wait(1);
    EXPECT_FALSE(Ball()->isCanshake);
    EXPECT_FALSE(Shown("Bar"));
    EXPECT_FALSE(Shown("Hand"));
    EXPECT_TRUE(Shown("Tip"));
    EXPECT_TRUE(Shown("Shoot")) << "the same shot again";
    EXPECT_FLOAT_EQ(Ball()->redBar->localScale().x, 1) << "the bar is full again";
    EXPECT_EQ(Game()->pointBlacks.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Shot, PenaltyLastShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Saved" : "Scored"; });

TEST_F(Penalty, ATapOnTheStuckBallWinsOnceAndStopsTheGame) {
    StartLevel(35);
    // Before the challenge a tap on the ball pushes nothing.
    ASSERT_TRUE(g().Tap("Field/Ball"));
    g().Wait(0.5);
    EXPECT_EQ(g().Count("win"), 0);

    SkipToLastShot();
    PlaceKeeper(Game()->gon->sizeDelta().x / 2 - 90);
    while (AimX() > -100) g().Frames(1);
    ASSERT_TRUE(g().Tap("Shoot"));
    // By now the ball is stuck on the line and the bar has not yet run out, so the tap falls
    // inside the challenge.
    g().Wait(1.2);
    ASSERT_TRUE(g().Tap("Field/Ball"));
    ASSERT_TRUE(g().WaitFor("win", 4));
    EXPECT_EQ(g().Count("lose"), 0);
    EXPECT_TRUE(Game()->ended());
    // A second win is asked for directly, past the touch handling, to show that the ended game
    // takes no further one. The wait after it also gives the bar time to run out, had it kept
    // going.
    Ball()->BallWin();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0) << "the bar stops with the win";
}

TEST_F(Penalty, TheAimLoopEndsWithTheLevel) {
    StartLevel(35);
    g().Wait(2);
    // The count is taken after two seconds of play, and each reload below waits the same two
    // seconds, so the two counts compare like moments. Three leaked loops would add at least three
    // tweens and fail the limit.
    const int running = engine::Tweens::CountActive();
    for (int i = 0; i < 3; ++i) {
        LevelManager::Instance->LoadCurrentLevel(true);
        ASSERT_TRUE(g().WaitFor("level", 5));
        g().Wait(2);
    }
    // Each level object runs one aim loop; the loops of the earlier ones are gone with them.
    EXPECT_LT(engine::Tweens::CountActive(), running + 3);
    // Game() is looked up again here because the reloads have replaced the level object; a pointer
    // kept from before them would be stale.
    ASSERT_NE(Game(), nullptr);
    const int before = Game()->aimSteps();
    // Two periods of 0.6 seconds make 1.2, just inside the wait, so one loop steps twice. A second
    // loop stepping the same counter would give about four.
    g().Wait(1.25);
    EXPECT_EQ(Game()->aimSteps() - before, 2) << "the aim still jumps every 0.6 s";
}

// Level35: darts -----------------------------------------------------------------------------

class Darts : public LevelPlayTest {
protected:
    // Level 35 is started first, then the darts are loaded through their own level object, after
    // which Game() finds a `GamePlayy` and not the `GamePlay` of the penalty.
    void StartDarts() {
        StartLevel(35);
        g().StartAtLevelObject("LevelData/Level35B", StoreLevelOfCanvasDev(35));
        ASSERT_TRUE(g().WaitFor("level", 5)) << "the darts never loaded";
        g().Frames(2);
    }
    Level35::GamePlayy* Game() { return levelRoot()->GetComponent<Level35::GamePlayy>(); }
    Level35::Dart* Dart() { return Get<Level35::Dart>("name:Dart"); }
    Level35::Clock* Clock() { return Get<Level35::Clock>("Clock"); }
    void ThrowThree() {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(g().Tap("Throw")) << "throw " << i;
            g().Wait(1.4);
        }
    }
    // The one balloon the throws left.
    std::string Left() {
        // Returns the first balloon still found by its path, or an empty string if all are gone.
        // Callers check for the empty string before they use it as a path to drag to.
        for (int i = 0; i < 3; ++i) {
            const std::string path = "Balloons/Balloon" + std::to_string(i);
            if (Find(path)) return path;
        }
        return "";
    }
};

TEST_F(Darts, TwoThrowsPopAndTheThirdMisses) {
    StartDarts();
    ThrowThree();
    // The count reaches 3 although a balloon is still standing, so it goes up with the missed
    // throw as well and can't be read as the number of balloons popped.
    EXPECT_EQ(Game()->numBallonExplose, 3);
    ASSERT_FALSE(Left().empty()) << "the third balloon is still there";
    EXPECT_FALSE(Dart()->isTrigger) << "the third dart lands beside its balloon";
    EXPECT_TRUE(Shown("Clock"));
    EXPECT_FALSE(Shown("Throw"));
}

// `Never` lets the clock run out untouched. The other two tap it once to stop time and once to let
// it go on, and `OntoBalloon` drags the dart between those taps.
enum class Move { Never, TwiceLeftOff, OntoBalloon };
struct DartsCase {
    const char* name;
    Move move;
    bool wins;
};

class DartsClock : public Darts, public ::testing::WithParamInterface<DartsCase> {};

TEST_P(DartsClock, EndsWhenTheClockShowsZero) {
    const DartsCase c = GetParam();
    StartDarts();
    ThrowThree();
    // The path is kept now because the winning case pops this balloon, and Left() would then find
    // nothing to name.
    const std::string balloon = Left();
    ASSERT_FALSE(balloon.empty());
    if (c.move != Move::Never) {
        ASSERT_TRUE(g().Tap("Clock"));
        g().Wait(2);
        EXPECT_EQ(Get<engine::Text>("Clock/Seconds")->text(), "3") << "time stands";
        if (c.move == Move::OntoBalloon) {
            ASSERT_TRUE(g().Drag("Dart/Body", balloon, 0.6)) << g().failure();
            // The pause lets the contact between dart and balloon be noticed before time runs
            // again; `isTrigger` has to be set by the time the clock reaches zero.
            g().Wait(0.3);
            EXPECT_TRUE(Dart()->isTrigger);
        }
        ASSERT_TRUE(g().Tap("Clock"));
    }
    // With 3 on the clock, 3.5 seconds reach just past zero. That is late enough for the end to
    // have begun and early enough for the win to be still waiting on the burst.
    g().Wait(3.5);
    if (c.wins) {
        EXPECT_EQ(g().Count("win"), 0) << "the win waits for the burst";
        ASSERT_TRUE(g().WaitFor("win", 3));
        EXPECT_EQ(Find(balloon), nullptr) << "the balloon popped, the dart with it";
        EXPECT_EQ(g().Count("reload"), 0);
    } else {
        ASSERT_TRUE(g().WaitFor("reload", 4));
        EXPECT_EQ(g().Count("win"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clock, DartsClock,
    ::testing::Values(DartsCase{"NeverTapped", Move::Never, false},
                      DartsCase{"TappedTwiceLeftOff", Move::TwiceLeftOff, false},
                      DartsCase{"DraggedOntoABalloon", Move::OntoBalloon, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The two taps stop the clock and start it again within one second, which makes the second
// countdown. If the first still ran beside it, the 1.5 seconds below would take off two or more
// instead of one.
TEST_F(Darts, ASecondTapWithinTheSecondRunsOneCountdown) {
    StartDarts();
    ThrowThree();
    g().Wait(0.3);
    ASSERT_TRUE(g().Tap("Clock"));
    ASSERT_TRUE(g().Tap("Clock"));
    EXPECT_EQ(Clock()->countdowns(), 2);
    const int left = Clock()->currentTime;
    g().Wait(1.5);
    EXPECT_EQ(Clock()->currentTime, left - 1) << "one second a second";
    ASSERT_TRUE(g().WaitFor("reload", 4));
    EXPECT_EQ(g().Count("lose"), 1);
}

TEST_F(Darts, AContactWithSomethingElseArmsNoWin) {
    StartDarts();
    ThrowThree();
    // A stray trigger where the dart lies.
    engine::GameObject* stray = engine::CreateUiObject("Stray", Game()->transform());
    stray->transform()->SetPosition(Dart()->transform()->position());
    stray->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    g().Wait(0.2);
    EXPECT_FALSE(Dart()->isTrigger);
    ASSERT_TRUE(g().WaitFor("reload", 5));
    EXPECT_EQ(g().Count("win"), 0);
}

}  // namespace
}  // namespace level_play
