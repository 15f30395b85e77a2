// Levels 48, 49 and 53, played through real touches: the tap counter that runs ahead, the rising
// numbers against the clock with their swap, and the balloon pattern to repeat.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/Level48/Level48.h"
#include "levels/Level49/Level49.h"
#include "levels/Level53/Level53.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"
#include "shell/MainController.h"

namespace level_play {
namespace {

class Level48Test : public LevelPlayTest {
protected:
    std::string Shows(const std::string& selector) {
        auto* t = Get<engine::Text>(selector);
        return t ? t->text() : "<none>";
    }
};

// ---------------------------------------------------------------- Level 48

struct CounterCase {
    // The two settings are written into the live counter before the first tap. The list of shown
    // texts must hold six entries, because the test indexes it once per tap without checking its
    // size.
    const char* name;
    bool canSkip;
    int skipOverNumber;
    std::vector<std::string> shown;  // after each of the six taps
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class Level48Counter : public Level48Test, public ::testing::WithParamInterface<CounterCase> {};

// Red 2, blue 3, green 1: six taps in all, the last one wins.
const char* const kSixTaps[] = {"Balls/Red",  "Balls/Red",  "Balls/Blue",
                                "Balls/Blue", "Balls/Blue", "Balls/Green"};

// Two numbers are kept apart here: clickCount, which grows by one per tap, and the text on the
// counter, which may run ahead. The win depends on the balls reaching zero, so all three cases win
// at the sixth tap whatever the counter shows.
TEST_P(Level48Counter, CounterReadsAheadWhileTheBallsCountTrue) {
    const CounterCase c = GetParam();
    StartLevel(48);
    auto* counter = Get<Level48::ClickCounter>("Counter");
    ASSERT_NE(counter, nullptr);
    counter->canSkip = c.canSkip;
    counter->skipOverNumber = c.skipOverNumber;
    EXPECT_EQ(Shows("Counter/Count"), "0");
    EXPECT_EQ(Shows("Balls/Blue/Number"), "3");
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(g().Tap(kSixTaps[i])) << g().failure();
        // Once the count reaches skipOverNumber, the text is the count plus 3. With a threshold of
        // 5 the fifth tap shows 8 and the sixth 9; with a threshold of 1 the first tap already
        // shows 4. With canSkip off the text equals the count.
        EXPECT_EQ(Shows("Counter/Count"), c.shown[i]) << "after tap " << i + 1;
        // The sixth tap is left out because it empties the last ball and may win at once; WaitFor
        // below takes care of that one.
        if (i < 5) {
            EXPECT_EQ(g().Count("win"), 0) << "won early, after tap " << i + 1;
        }
    }
    EXPECT_EQ(counter->clickCount, 6) << "the count itself never jumps";
    EXPECT_EQ(Shows("Balls/Red/Number"), "0");
    EXPECT_EQ(Shows("Balls/Blue/Number"), "0");
    EXPECT_TRUE(g().WaitFor("win", 5));
    EXPECT_EQ(g().Count("win"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Level48, Level48Counter,
    ::testing::Values(CounterCase{"SkipsAtFive", true, 5, {"1", "2", "3", "4", "8", "9"}},
                      CounterCase{"NoSkip", false, 5, {"1", "2", "3", "4", "5", "6"}},
                      CounterCase{"SkipsAtOnce", true, 1, {"4", "5", "6", "7", "8", "9"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level48Test, BallAtZeroIgnoresTapsAndCounterResetsWhenTapped) {
    StartLevel(48);
    // Green starts at 1, so the first tap empties it and the other two change nothing on the ball,
    // though the counter still goes up to 3.
    ASSERT_TRUE(g().Tap("Balls/Green"));
    ASSERT_TRUE(g().Tap("Balls/Green"));
    ASSERT_TRUE(g().Tap("Balls/Green"));
    EXPECT_EQ(Shows("Balls/Green/Number"), "0") << "never below zero";
    EXPECT_EQ(Shows("Counter/Count"), "3") << "the counter counts every tap on a ball";
    ASSERT_TRUE(g().Tap("Counter"));
    EXPECT_EQ(Shows("Counter/Count"), "0");
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 0) << "one ball at zero is not all of them";
    // These five taps empty red (2) and blue (3). The counter was reset in between and so has not
    // seen all the taps, yet the win must come, which shows that it rests on the balls alone.
    for (const char* ball : {"Balls/Red", "Balls/Red", "Balls/Blue", "Balls/Blue", "Balls/Blue"})
        ASSERT_TRUE(g().Tap(ball));
    EXPECT_TRUE(g().WaitFor("win", 5));
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
}

// ---------------------------------------------------------------- Level 49

class Level49Test : public Level48Test {
protected:
    // Looked up at each call and not stored, so after a reload it gives the component of the level
    // now loaded.
    Level49::GamePlay* game() { return levelRoot()->GetComponent<Level49::GamePlay>(); }
    // Reads the layout position of a button, which is what the swap exchanges. The selector must
    // name an existing UI object, since neither the lookup nor the cast is checked.
    engine::Vector2 At(const std::string& selector) {
        auto* r = dynamic_cast<engine::RectTransform*>(Find(selector)->transform());
        return r->anchoredPosition();
    }
};

// Button names in rising order. The tests take the first seven, N6 to N57, to reach the swap,
// which leaves N68 and N85 as the two that change places.
const char* const kRising[] = {"N6", "N11", "N19", "N24", "N33", "N42", "N57", "N68", "N85"};

TEST_F(Level49Test, RisingTapsSwapTwoButtonsAtTheSeventhAndWinAtTheLast) {
    StartLevel(49);
    // Both places must be read before the seventh tap, as that tap exchanges them. Later taps go
    // by name, so they find the buttons at their new places.
    const engine::Vector2 at68 = At("Numbers/N68"), at85 = At("Numbers/N85");
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(g().Tap(std::string("Numbers/") + kRising[i]));
    EXPECT_FALSE(Shown("Numbers/N57")) << "a tapped number goes away";
    EXPECT_EQ(At("Numbers/N68"), at85);
    EXPECT_EQ(At("Numbers/N85"), at68);
    ASSERT_TRUE(g().Tap("Numbers/N68"));
    EXPECT_EQ(g().Count("win"), 0);
    ASSERT_TRUE(g().Tap("Numbers/N85"));
    ASSERT_TRUE(g().WaitFor("win", 5));
    const std::string frozen = Shows("Stopwatch/Time");
    // The countdown starts at 20, so 25 seconds would surely bring the loss and the reload if the
    // win had left it running.
    g().Wait(25);  // well past the countdown
    EXPECT_EQ(Shows("Stopwatch/Time"), frozen) << "the win stops the countdown";
    EXPECT_EQ(g().Count("lose"), 0);
    EXPECT_EQ(g().Count("reload"), 0);
}

// The pair of taps for one case. The first is right; the second must not be higher than it. A
// button's value is a field apart from its name, which lets secondValue make two buttons equal.
struct WrongCase {
    const char* name;
    const char* first;
    const char* second;
    int secondValue;  // 0 keeps the button's own value
};

void PrintTo(const WrongCase& c, std::ostream* os) { *os << c.name; }

class Level49Wrong : public Level49Test, public ::testing::WithParamInterface<WrongCase> {};

// Shows that a tap must be strictly higher than the last one. In "EqualValues" N11 is given the
// value 6, so 6 after 6 already loses; in "Lower" 11 follows 19. The first tap alone must not
// lose, whichever number it is.
TEST_P(Level49Wrong, NotAboveTheLastOneLosesAndReloads) {
    const WrongCase c = GetParam();
    StartLevel(49);
    if (c.secondValue)
        Get<Level49::Number>(std::string("Numbers/") + c.second)->value = c.secondValue;
    ASSERT_TRUE(g().Tap(std::string("Numbers/") + c.first));
    EXPECT_EQ(g().Count("lose"), 0);
    ASSERT_TRUE(g().Tap(std::string("Numbers/") + c.second));
    ASSERT_TRUE(g().WaitFor("lose", 2));
    ASSERT_TRUE(g().WaitFor("reload", 5));
    EXPECT_EQ(g().Count("win"), 0);
    // A few frames let the reloaded level set itself up, but far less than a second passes, so the
    // stopwatch must still read its starting 20.
    g().Frames(3);
    EXPECT_EQ(Shows("Stopwatch/Time"), "20") << "the reloaded level starts afresh";
    EXPECT_TRUE(Shown("Numbers/N6"));
}

INSTANTIATE_TEST_SUITE_P(Level49, Level49Wrong,
                         ::testing::Values(WrongCase{"EqualValues", "N6", "N11", 6},
                                           WrongCase{"Lower", "N19", "N11", 0},
                                           WrongCase{"LowerAfterSeven", "N42", "N6", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level49Test, GapsBetweenValuesAreFine) {
    StartLevel(49);
    // 6 then 33 then 85: far apart, still rising.
    for (const char* n : {"Numbers/N6", "Numbers/N33", "Numbers/N85"}) ASSERT_TRUE(g().Tap(n));
    g().Wait(1);
    EXPECT_EQ(g().Count("lose"), 0);
    // The index counts the right taps and not the place in the row: N85 is ninth among the
    // numbers, yet after three taps the value is 3.
    EXPECT_EQ(game()->currentClickedNumberIndex, 3);
}

// Lowering totalNumbers to 7 makes the swap and the end fall on the same tap. The swap takes
// precedence: no win follows, and no loss either.
TEST_F(Level49Test, SeventhRightTapNeverWinsEvenWhenItIsTheLast) {
    StartLevel(49);
    game()->totalNumbers = 7;
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(g().Tap(std::string("Numbers/") + kRising[i]));
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 0);
}

TEST_F(Level49Test, TimeRunningOutLosesAndReloads) {
    StartLevel(49);
    ASSERT_TRUE(g().Tap("Numbers/N6"));
    // Half of the 20 seconds is spent here, and the right tap before it neither stops nor extends
    // the clock. The 12 seconds allowed below are the remaining 10 with some slack.
    g().Wait(10);
    EXPECT_EQ(Shows("Stopwatch/Time"), "10");
    ASSERT_TRUE(g().WaitFor("lose", 12));
    EXPECT_EQ(Shows("Stopwatch/Time"), "0");
    EXPECT_EQ(g().Count("lose"), 1);
    ASSERT_TRUE(g().WaitFor("reload", 5));
    EXPECT_EQ(g().Count("win"), 0);
}

// ---------------------------------------------------------------- Level 53

class Level53Test : public LevelPlayTest {
protected:
    Level53::GamePlay* game() { return levelRoot()->GetComponent<Level53::GamePlay>(); }
    // The order to repeat, as selectors, read from the level rather than from the seed.
    std::vector<std::string> Order() {
        // Relies on the level keeping its balloons in the order in which they are to be tapped.
        // The names are copied into selectors, so the list belongs to this load only and must be
        // built again after a reload.
        std::vector<std::string> out;
        for (auto& b : game()->balloons) out.push_back("Balloons/" + b->gameObject()->name);
        return out;
    }
    // An empty string means that no number is visible: a hidden label counts as none even if it
    // still holds an old text.
    std::string Number(const std::string& balloon) {
        auto* t = Get<engine::Text>(balloon + "/Number");
        return Shown(balloon + "/Number") && t ? t->text() : "";
    }
    // The five taps take 5 * 1.1 = 5.5 seconds, which leaves 1.5 for the hand's way back. The
    // check on the hand matters because balloons ignore taps while the pattern plays.
    void WatchPattern() {
        ASSERT_TRUE(g().Tap("Watch"));
        g().Wait(7);  // five taps of 1.1 s and the way back
        ASSERT_FALSE(Shown("Balloons/Hand"));
    }
};

TEST_F(Level53Test, PatternShowsTheOrderThenRepeatingItWins) {
    StartLevel(53);
    const std::vector<std::string> order = Order();
    ASSERT_EQ(order.size(), 5u);
    // Tapped directly and not through WatchPattern, because the test looks at the pattern midway:
    // at 1.2 seconds only the first number is out, at 2.3 the second, and by 7.3 the hand is gone.
    ASSERT_TRUE(g().Tap("Watch"));
    EXPECT_TRUE(Shown("Balloons/Hand"));
    g().Wait(1.2);
    EXPECT_EQ(Number(order[0]), "1");
    EXPECT_EQ(Number(order[1]), "");
    g().Wait(1.1);
    EXPECT_EQ(Number(order[1]), "2");
    g().Wait(5);
    EXPECT_FALSE(Shown("Balloons/Hand"));
    for (const std::string& b : order) EXPECT_EQ(Number(b), "") << b << " still shows its number";
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(g().Tap(order[i]));
        EXPECT_EQ(Number(order[i]), std::to_string(i + 1));
    }
    EXPECT_TRUE(g().WaitFor("win", 5));
    EXPECT_EQ(g().Count("lose"), 0);
}

TEST_F(Level53Test, BalloonsMoveToEachOthersPlaces) {
    StartLevel(53);
    std::vector<engine::Vector3> before, after;
    for (auto& b : game()->balloons) before.push_back(b->transform()->position());
    WatchPattern();
    for (auto& b : game()->balloons) after.push_back(b->transform()->position());
    // Two checks together prove that the balloons only trade places: each new position equals an
    // old one within 0.01, and the loop further down finds no two balloons sharing a position.
    for (const engine::Vector3& p : after) {
        bool known = false;
        for (const engine::Vector3& q : before)
            known = known || (std::abs(p.x - q.x) < 0.01f && std::abs(p.y - q.y) < 0.01f);
        EXPECT_TRUE(known) << "a balloon left the set of places";
    }
    // Starting j at i + 1 compares each pair once and never a balloon with itself, which would
    // always count as sharing a place.
    for (size_t i = 0; i < after.size(); ++i)
        for (size_t j = i + 1; j < after.size(); ++j)
            EXPECT_FALSE(std::abs(after[i].x - after[j].x) < 0.01f &&
                         std::abs(after[i].y - after[j].y) < 0.01f)
                << "two balloons on one place";
}

TEST_F(Level53Test, WrongBalloonResetsInPlaceAndTheNextTapIsStepOne) {
    StartLevel(53);
    const std::vector<std::string> order = Order();
    WatchPattern();
    ASSERT_TRUE(g().Tap(order[0]));
    // The third balloon is tapped where the second is due, so its label reads "2", the step
    // reached, and not "3", its own place in the order.
    ASSERT_TRUE(g().Tap(order[2]));
    EXPECT_EQ(Number(order[2]), "2") << "the wrong balloon shows the step it was tapped at";
    ASSERT_TRUE(g().WaitFor("lose", 2));
    g().Wait(2);  // the cross and the reset
    EXPECT_EQ(g().Count("reload"), 0) << "a wrong balloon resets in place";
    for (const std::string& b : order) EXPECT_EQ(Number(b), "") << b;
    // Input is open again and the count starts over: the first balloon is step 1 again.
    ASSERT_TRUE(g().Tap(order[0]));
    EXPECT_EQ(Number(order[0]), "1");
    // Starts at 1 because the first balloon has just been tapped; the full order after the reset
    // must win with the single loss still standing.
    for (size_t i = 1; i < order.size(); ++i) ASSERT_TRUE(g().Tap(order[i]));
    EXPECT_TRUE(g().WaitFor("win", 5));
    EXPECT_EQ(g().Count("lose"), 1);
}

TEST_F(Level53Test, WatchOnlyOnceAndBalloonsIgnoreTapsDuringThePattern) {
    StartLevel(53);
    const std::vector<std::string> order = Order();
    ASSERT_TRUE(g().Tap("Watch"));
    g().Wait(0.2);
    // Tap reports that the touch was made, not that the balloon took it, so it succeeds even here.
    // Whether the balloon answered is read from isClicked.
    ASSERT_TRUE(g().Tap(order[4]));  // blocked while the hand shows the way
    EXPECT_FALSE(game()->balloons[4]->isClicked);
    ASSERT_TRUE(g().Tap("Watch"));
    g().Wait(7);
    EXPECT_EQ(g().Count("lose"), 0);
    // The third tap on Watch, now with the pattern over. The earlier one came while the hand was
    // moving; neither may start it again.
    ASSERT_TRUE(g().Tap("Watch"));
    g().Wait(1);
    EXPECT_FALSE(Shown("Balloons/Hand")) << "the pattern plays once per load";
    EXPECT_FALSE(Get<engine::CanvasGroup>("Watch")->interactable);
    for (const std::string& b : order) EXPECT_EQ(Number(b), "");
}

TEST_F(Level53Test, HintShowsEveryBalloonsPlaceInTheOrder) {
    StartLevel(53);
    const std::vector<std::string> order = Order();
    // The play scene's hint, before the pattern was ever watched, reaches the level through
    // its listener on the scene's hint channel.
    MainController::Instance()->ShowHint();
    g().Frames(1);
    // The hint labels all five balloons at once, each with its place counted from 1, without a
    // single balloon being tapped.
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(Number(order[i]), std::to_string(i + 1));
}

TEST_F(Level53Test, ResetAfterTheLevelIsGoneDoesNothing) {
    StartLevel(53);
    const std::vector<std::string> order = Order();
    WatchPattern();
    // The second balloon in the order is wrong as a first tap, so one tap is enough to start the
    // cross and the reset that follows it.
    ASSERT_TRUE(g().Tap(order[1]));
    ASSERT_TRUE(g().WaitFor("lose", 2));
    LevelManager::Instance->LoadCurrentLevel(true);  // gone before the cross ends
    ASSERT_TRUE(g().WaitFor("level", 3));
    // Outlasts the cross, so a reset still pending from the old level would run within this wait
    // and leave an error in the log.
    g().Wait(3);
    EXPECT_EQ(g().log().Count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(g().Logged("MissingReference"));
    // The new level takes taps.
    ASSERT_TRUE(g().Tap(Order()[0]));
    EXPECT_EQ(Number(Order()[0]), "1");
}

}  // namespace
}  // namespace level_play
