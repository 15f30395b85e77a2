// Levels 7, 12 and 14 played with real touches: the match and its box, the dress pulled out of
// the washing machine and the hungry fish at the pond.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/Level12/Level12.h"
#include "levels/Level14/Level14.h"
#include "levels/Level7/Level7.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"

namespace level_play {
namespace {

using nlohmann::json;

class LevelsSevenTwelveFourteen : public LevelPlayTest {
protected:
    // A missing object is reported with EXPECT, as ASSERT cannot be used in a function that
    // returns a value. The zero vector then only lets the test run on to its end.
    engine::Vector3 WorldOf(const std::string& selector) {
        engine::GameObject* go = Find(selector);
        EXPECT_NE(go, nullptr) << selector;
        return go ? go->transform()->position() : engine::Vector3{};
    }
    // The -1 for a missing image lies outside the range of an alpha, so it cannot pass for the 0
    // or 1 the tests expect.
    float AlphaOf(const std::string& selector) {
        auto* image = Get<engine::Image>(selector);
        EXPECT_NE(image, nullptr) << selector;
        return image ? image->color().a : -1;
    }
};

// Level7 -------------------------------------------------------------------------------------

struct PairCase {
    std::string name;
    std::string from;
    std::string to;
    bool wins;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class Level7Pairs : public LevelsSevenTwelveFourteen,
                    public ::testing::WithParamInterface<PairCase> {};

TEST_P(Level7Pairs, OnlyTheMatchOnItsBoxLightsAndWins) {
    const PairCase c = GetParam();
    StartLevel(7);
    // The starting place has to be read before the drag, since the test ends by checking that the
    // dragged thing came back to it, in the winning case as well as in the others.
    const engine::Vector3 home = WorldOf(c.from);
    ASSERT_TRUE(g().Drag("name:" + c.from, "name:" + c.to, 0.6)) << g().failure();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), c.wins ? 1 : 0);
    EXPECT_EQ(g().Count("lose"), 0) << "a wrong pair shows no cross";
    EXPECT_EQ(Shown("Match/Flame"), c.wins);
    // Whatever was dragged slides home.
    const engine::Vector3 back = WorldOf(c.from);
    EXPECT_NEAR(back.x, home.x, 1e-3);
    EXPECT_NEAR(back.y, home.y, 1e-3);
}

// The wrong pairs include the match without its box and the box without the match, so neither one
// alone is enough to win.
INSTANTIATE_TEST_SUITE_P(Level7, Level7Pairs,
                         ::testing::Values(PairCase{"MatchOnBox", "Match", "Matchbox", true},
                                           PairCase{"BoyOnGirl", "Boy", "Girl", false},
                                           PairCase{"BallOnBox", "Ball", "Matchbox", false},
                                           PairCase{"MatchOnBall", "Match", "Ball", false},
                                           PairCase{"MatchOnGirl", "Match", "Girl", false}),
                         [](const auto& info) { return info.param.name; });

// A party that is no match, with an element of its own or with none at all (a collider added
// to the heart), leaves the match armed for its box.
class Level7WrongParty : public LevelsSevenTwelveFourteen,
                         public ::testing::WithParamInterface<std::string> {};

TEST_P(Level7WrongParty, AWrongContactKeepsTheMatchArmed) {
    StartLevel(7);
    const std::string party = GetParam();
    // The heart has no collider of its own and could not be touched, so it is given a trigger of
    // 120 by 120 before the match is moved over it.
    if (party == "Heart") {
        auto* collider = Find("Heart")->AddComponent<engine::BoxCollider2D>();
        collider->SetSize({120, 120});
        collider->SetIsTrigger(true);
    }
    auto* match = Get<Level7::TriggerElement>("Match");
    ASSERT_NE(match, nullptr);
    int responses = 0;
    // The listener captures a local variable by reference, so it is valid only while the test body
    // runs. It counts how often the match answers, separately from the win.
    match->response.AddListener([&responses] { ++responses; });

    // Held over the party long enough for the contact to begin, then let go.
    ASSERT_TRUE(g().Press("name:Match")) << g().failure();
    ASSERT_TRUE(g().Do(json{{"touches", {"name:" + party}}, {"phase", "moved"}})) << g().failure();
    g().Wait(0.3);
    auto* theirs = Get<engine::Collider2D>(party);
    ASSERT_NE(theirs, nullptr);
    EXPECT_TRUE(Get<engine::Collider2D>("Match")->IsTouching(theirs)) << "the contact is real";
    ASSERT_TRUE(g().Release(nullptr)) << g().failure();
    g().Wait(1);
    // The wrong contact must leave hasTriggered false. If it were used up here, the drag to the
    // matchbox below would bring neither the response nor the win.
    EXPECT_FALSE(match->hasTriggered);
    EXPECT_EQ(responses, 0);
    EXPECT_EQ(g().Count("win"), 0);

    ASSERT_TRUE(g().Drag("name:Match", "name:Matchbox", 0.6)) << g().failure();
    ASSERT_TRUE(g().WaitFor("win", 5));
    EXPECT_TRUE(match->hasTriggered);
    EXPECT_EQ(responses, 1);
}

INSTANTIATE_TEST_SUITE_P(Level7, Level7WrongParty, ::testing::Values("Ball", "Boy", "Heart"));

TEST_F(LevelsSevenTwelveFourteen, Level7OnlyTheFirstContactWithTheBoxAnswers) {
    StartLevel(7);
    auto* match = Get<Level7::TriggerElement>("Match");
    ASSERT_NE(match, nullptr);
    int responses = 0;
    match->response.AddListener([&responses] { ++responses; });
    // In over the box, out past it and in again, in one touch.
    ASSERT_TRUE(
        g().Do(json{{"stroke",
                     {"name:Match", "name:Matchbox",
                      json{{"at", "name:Matchbox"}, {"offset", {0, -400}}}, "name:Matchbox"}},
                    {"duration", 1.2}}))
        << g().failure();
    g().Wait(3);
    // The stroke enters the box twice, the second time after a trip 400 away from it. Only the
    // first entry may answer, because hasTriggered stays set from then on.
    EXPECT_EQ(responses, 1);
    EXPECT_EQ(g().Count("win"), 1);
    // The bound win is once only as well.
    Get<Level7::GamePlay>("type:Level7.GamePlay")->Win();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
}

// Level12 ------------------------------------------------------------------------------------

struct DressCase {
    // The target is json so that a case can give either a selector or an offset from the dress's
    // own starting place.
    std::string name;
    json to;
    bool wins;
};
void PrintTo(const DressCase& c, std::ostream* os) { *os << c.name; }

class Level12Drags : public LevelsSevenTwelveFourteen,
                     public ::testing::WithParamInterface<DressCase> {};

// What wins is the dress leaving the drum, wherever it goes: the girl, the open space by the door
// or the knob. An offset of 25 keeps it inside, and nothing may change then. The princess and the
// girl are never shown together, hence the opposite expectations.
TEST_P(Level12Drags, LeavingTheDrumWinsAndMovingInsideItDoesNot) {
    const DressCase c = GetParam();
    StartLevel(12);
    auto* dress = Get<Level12::Dress>("Dress");
    ASSERT_NE(dress, nullptr);
    // The dress starts in the drum: the contact that began at load is no answer.
    g().Wait(1);
    // Checked before the drag so that a win caused by the contact at load cannot be mistaken for
    // one earned by the drag.
    EXPECT_EQ(g().Count("win"), 0);

    ASSERT_TRUE(g().Drag("name:Dress", c.to, 0.6)) << g().failure();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), c.wins ? 1 : 0);
    EXPECT_EQ(g().Count("lose"), 0);
    EXPECT_EQ(dress->isFinished, c.wins);
    EXPECT_EQ(Shown("Princess"), c.wins) << "the dress is worn";
    EXPECT_EQ(Shown("Girl"), !c.wins);
}

INSTANTIATE_TEST_SUITE_P(
    Level12, Level12Drags,
    ::testing::Values(
        DressCase{"OntoTheGirl", "name:Girl", true},
        DressCase{"DownOutOfTheDoor", json{{"at", "name:Dress"}, {"offset", {0, 300}}}, true},
        DressCase{"AroundTheDrum", json{{"at", "name:Dress"}, {"offset", {25, -25}}}, false},
        DressCase{"OntoTheKnob", "name:Knob", true}),
    [](const auto& info) { return info.param.name; });

TEST_F(LevelsSevenTwelveFourteen, Level12PuttingTheDressBackInIsNoSecondWin) {
    StartLevel(12);
    // Out of the drum and straight back in, in one touch.
    ASSERT_TRUE(g().Do(json{{"stroke", {"name:Dress", "name:Girl", "name:Drum"}}, {"duration", 1}}))
        << g().failure();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    // Win is called directly, past the dress and its contacts, to show that the level's own guard
    // also stops a second win.
    Get<Level12::GamePlay>("type:Level12.GamePlay")->Win();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
}

// Level14 ------------------------------------------------------------------------------------

TEST_F(LevelsSevenTwelveFourteen, Level14TheHenAndTheTreeAnswerOnceAndHarmlessly) {
    StartLevel(14);
    const engine::Vector3 egg = WorldOf("Egg");
    EXPECT_EQ(AlphaOf("Tree/Apple"), 0) << "no apple before the tree is tapped";

    // The second round repeats both taps. The egg must again be at egg.y - 1; a drop measured from
    // its current place would put it at egg.y - 2.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(g().Tap("name:Hen"));
        ASSERT_TRUE(g().Tap("name:Tree"));
        g().Wait(1);
        // The egg comes out one unit below where it was hidden, however often the hen is tapped.
        EXPECT_NEAR(WorldOf("Egg").y, egg.y - 1, 1e-3) << "round " << round;
        EXPECT_NEAR(WorldOf("Egg").x, egg.x, 1e-3);
        EXPECT_EQ(AlphaOf("Tree/Apple"), 1);
    }
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 0);

    // The worm still wins after all this, so the hen and the tree have not used up or blocked the
    // level's answer.
    ASSERT_TRUE(g().Tap("name:Worm"));
    EXPECT_TRUE(g().WaitFor("win", 5));
}

TEST_F(LevelsSevenTwelveFourteen, Level14TheWormSendsTheFishAndTheWinComesWhenItArrives) {
    StartLevel(14);
    // The fish stops 0.2 short of the worm's x. Both positions are read before the tap, while
    // nothing has moved yet.
    const float target = WorldOf("Worm").x - 0.2f;
    const engine::Vector3 start = WorldOf("Pond/Fish");
    ASSERT_TRUE(g().Tap("name:Worm"));
    ASSERT_TRUE(g().Tap("name:Worm")) << "a second tap still finds the worm";
    ASSERT_TRUE(g().WaitFor("win", 5));
    // Read as soon as the win is seen, with no wait in between, so a win that came before the fish
    // arrived would show a position short of the target.
    const engine::Vector3 at = WorldOf("Pond/Fish");
    EXPECT_NEAR(at.x, target, 1e-3) << "the fish is at the worm when the level is won";
    EXPECT_NEAR(at.y, start.y, 1e-3) << "it swims along x only";
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_TRUE(Get<Level14::GamePlay>("type:Level14.GamePlay")->isWin);
}

// The win does not hang on the fish: without one, or when it goes mid-swim, the level is won.
class Level14NoFish : public LevelsSevenTwelveFourteen,
                      public ::testing::WithParamInterface<bool> {};

// Two ways to be without a fish: the field is null before the tap, or the object is destroyed half
// a second into the swim. In both the win must come, and only once.
TEST_P(Level14NoFish, TheWinStillComes) {
    const bool midSwim = GetParam();
    StartLevel(14);
    auto* game = Get<Level14::GamePlay>("type:Level14.GamePlay");
    ASSERT_NE(game, nullptr);
    if (!midSwim) game->fish = nullptr;
    ASSERT_TRUE(g().Tap("name:Worm"));
    if (midSwim) {
        g().Wait(0.5);
        engine::Destroy(Find("Pond/Fish"));
    }
    EXPECT_TRUE(g().WaitFor("win", 5));
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
}

// The parameter is midSwim, so false gives the case "Unset" and true gives "GoneMidSwim".
INSTANTIATE_TEST_SUITE_P(Level14, Level14NoFish, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GoneMidSwim" : "Unset"; });

}  // namespace
}  // namespace level_play
