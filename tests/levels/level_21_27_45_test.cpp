// The seasons in order (Level21), the mouse and its ring of holes (Level27) and the memory
// cards with the lone joker (Level45), played with real touches on their level objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Selectors.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/Level21/GamePlay.h"
#include "levels/Level27/GamePlay.h"
#include "levels/Level45/GamePlay.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelCommon.h"
#include "shell/LevelManager.h"

namespace level_play {
namespace {

// An object of the level by its path under the root, shown or not.
engine::GameObject* Under(engine::GameObject* root, const std::string& path) {
    // A missing root or path gives null. NumberShown and FaceUp read that as not shown, while
    // Blocked uses the result directly and so needs its gate to exist.
    if (!root) return nullptr;
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// ---------------------------------------------------------------- Level21

const std::vector<std::string> kSeasons = {"Winter", "Spring", "Summer", "Autumn"};
// Six steps over four seasons: counted from 0, winter is due at 0 and 4, spring at 1 and 5, summer
// at 2 and autumn at 3.
const std::vector<std::string> kRightOrder = {"Winter", "Spring", "Summer",
                                              "Autumn", "Winter", "Spring"};

class Level21Test : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(21);
    }
    // Asked for again at each use, because a reload replaces the level object and a kept pointer
    // would belong to the old one.
    Level21::GamePlay* game() { return levelRoot()->GetComponent<Level21::GamePlay>(); }
    // The positions are stored without the names, so the set stays equal when things swap places
    // and changes when one lands elsewhere or two share a spot. Floats are compared exactly, so a
    // thing must land on the very same coordinates.
    std::set<std::pair<float, float>> Places() {
        std::set<std::pair<float, float>> out;
        for (const std::string& s : kSeasons) {
            auto* rect = dynamic_cast<engine::RectTransform*>(Find("name:" + s)->transform());
            out.insert({rect->anchoredPosition().x, rect->anchoredPosition().y});
        }
        return out;
    }
    // The number child shown for step `step` (from 0) on a thing; empty when hidden.
    std::string NumberShown(const std::string& thing, int step) {
        // The children are numbered from 1 and the steps from 0: step 4 on Winter reads
        // Things/Winter/Number5.
        engine::GameObject* n =
            Under(levelRoot(), "Things/" + thing + "/Number" + std::to_string(step + 1));
        if (!n || !n->activeInHierarchy()) return "";
        return n->GetComponent<engine::Text>()->text();
    }
    void TapThing(const std::string& thing) {
        // An ASSERT in a void helper leaves just the helper, so after a failed tap the calling
        // test goes on to its own checks.
        ASSERT_TRUE(g().Tap("name:" + thing)) << g().failure();
        g().Wait(0.2);
    }
};

TEST_F(Level21Test, RightOrderNumbersEachTapKeepsThePlacesAndWinsOnlyAtTheSixth) {
    const auto places = Places();
    // Four separate places are needed first; with two things on one spot the set would be shorter
    // and the comparisons below would prove less.
    ASSERT_EQ(places.size(), kSeasons.size());
    for (int step = 0; step < 6; ++step) {
        TapThing(kRightOrder[static_cast<size_t>(step)]);
        EXPECT_EQ(NumberShown(kRightOrder[static_cast<size_t>(step)], step),
                  std::to_string(step + 1));
        EXPECT_EQ(Places(), places) << "the things only trade places, step " << step;
        if (step < 5) {
            // The pause follows each of the first five taps, so a verdict that comes late would
            // still be caught before the next one.
            g().Wait(1.6);
            EXPECT_FALSE(g().Saw("win")) << "no verdict before the sixth tap";
            EXPECT_FALSE(g().Saw("lose"));
        }
    }
    EXPECT_TRUE(g().WaitFor("win", 5));
    EXPECT_FALSE(g().Saw("lose"));
    // Winter and spring were tapped twice: both of their numbers stand.
    EXPECT_EQ(NumberShown("Winter", 0), "1");
    EXPECT_EQ(NumberShown("Winter", 4), "5");
    EXPECT_EQ(NumberShown("Spring", 5), "6");
}

TEST_F(Level21Test, WrongTapStillShowsItsNumberAndUsesUpItsFirstStep) {
    TapThing("Spring");  // spring is due at steps 1 and 5, not 0
    EXPECT_EQ(NumberShown("Spring", 0), "1");
    // ids holds the steps at which a thing is still due. The tap takes the first one off even
    // though it came at step 0, so spring goes from 1 and 5 to 5 alone.
    EXPECT_EQ(Get<Level21::ObjThings>("name:Spring")->ids, std::vector<int>({5}));
    EXPECT_FALSE(LevelCommon::levelCommon->isWin);
    TapThing("Winter");  // due at 0 and 4; step 1 is wrong too and uses up the 0
    EXPECT_EQ(NumberShown("Winter", 1), "2");
    EXPECT_EQ(Get<Level21::ObjThings>("name:Winter")->ids, std::vector<int>({4}));
    // Wrong taps count as steps too, which is why the next number shown is 2 and not 1.
    EXPECT_EQ(game()->numberCount, 2);
    g().Wait(2);
    EXPECT_FALSE(g().Saw("lose")) << "the cross waits for the sixth tap";
}

// The name becomes part of the test's name, where GoogleTest takes letters, digits and
// underscores, so it has no spaces. The last tap is made apart from the others, so the list must
// not be empty.
struct WrongOrder {
    const char* name;
    std::vector<std::string> taps;
};

class Level21WrongOrder : public Level21Test, public ::testing::WithParamInterface<WrongOrder> {};

TEST_P(Level21WrongOrder, SixthTapShowsTheCrossAndReloads) {
    const auto& taps = GetParam().taps;
    // Stops one short of the end, so five of the six taps are made here and the sixth comes after
    // the check that no cross has shown.
    for (size_t i = 0; i + 1 < taps.size(); ++i) TapThing(taps[i]);
    g().Wait(1.6);
    EXPECT_FALSE(g().Saw("lose"));
    TapThing(taps.back());
    EXPECT_EQ(g().Count("lose"), 1) << "the cross comes with the sixth tap";
    EXPECT_TRUE(g().WaitFor("reload", 5));
    // A few frames for the new level object to come up before game() looks for it.
    g().Frames(3);
    EXPECT_FALSE(g().Saw("win"));
    // A fresh level: no step taken, no number shown, and the right order wins again.
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->numberCount, 0);
    for (const std::string& s : kSeasons)
        for (int step = 0; step < 6; ++step) EXPECT_EQ(NumberShown(s, step), "") << s;
    for (const std::string& s : kRightOrder) TapThing(s);
    EXPECT_TRUE(g().WaitFor("win", 5));
}

// The cases put the mistake at different steps. In ThingWithoutStepsLeft summer's one step, 2, is
// used up by its right tap, so the second Summer at step 3 finds none left. In SummerFirst the
// last two taps are right, and the cross must come all the same.
INSTANTIATE_TEST_SUITE_P(
    Taps, Level21WrongOrder,
    ::testing::Values(
        WrongOrder{"FirstTapWrong", {"Spring", "Spring", "Summer", "Autumn", "Winter", "Spring"}},
        WrongOrder{"LastTapWrong", {"Winter", "Spring", "Summer", "Autumn", "Winter", "Autumn"}},
        WrongOrder{"ThingWithoutStepsLeft",
                   {"Winter", "Spring", "Summer", "Summer", "Winter", "Spring"}},
        WrongOrder{"SummerFirst", {"Summer", "Autumn", "Winter", "Spring", "Winter", "Spring"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- Level27

class Level27Test : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(27);
    }
    Level27::GamePlay* game() { return levelRoot()->GetComponent<Level27::GamePlay>(); }
    // Shows what the player sees of a gate, by the active flag of its Closed child. gateStates is
    // the level's own record, in which true means open, and the first test below checks that the
    // two agree.
    bool Blocked(int gate) {
        return Under(levelRoot(), "Ring/Gate" + std::to_string(gate) + "/Closed")->activeSelf();
    }
    // The gates where a mouse shows.
    std::vector<int> MiceShown() {
        // A list and not a single number, so that no mouse and more than one mouse can both be
        // told from the usual one.
        std::vector<int> out;
        for (int i = 0; i < 4; ++i)
            if (Shown("Mice/Mouse" + std::to_string(i))) out.push_back(i);
        return out;
    }
    void TapGate(int gate) {
        ASSERT_TRUE(g().Tap("Ring/Gate" + std::to_string(gate))) << g().failure();
        g().Frames(2);
    }
    void ScareMouse() {
        // Needs exactly one mouse in sight. After a scare there is none for about a second, so a
        // caller must wait before the next scare or the size check fails.
        auto mice = MiceShown();
        ASSERT_EQ(mice.size(), 1u);
        ASSERT_TRUE(g().Tap("Mice/Mouse" + std::to_string(mice[0]))) << g().failure();
        g().Frames(2);
    }
};

TEST_F(Level27Test, MouseHoldsItsOwnGateOpenOnlyWhileInSight) {
    TapGate(0);
    EXPECT_FALSE(Blocked(0)) << "the mouse sits at gate 0";
    EXPECT_TRUE(game()->gateStates[0]);

    // The scare takes the mouse out of sight without moving the game on to a new gate yet, so gate
    // 0 can be closed in this gap.
    ScareMouse();
    EXPECT_TRUE(MiceShown().empty());
    TapGate(0);
    EXPECT_TRUE(Blocked(0)) << "while it hides its gate can be closed";
    EXPECT_FALSE(game()->gateStates[0]);

    // By now the mouse is back, at the next open gate after 0.
    g().Wait(1.1);
    EXPECT_EQ(MiceShown(), std::vector<int>({1}));
    TapGate(0);
    EXPECT_FALSE(Blocked(0)) << "a closed gate opens again";
    // The same tap that has just worked on gate 0 must leave gate 1 open, since the hold goes with
    // the mouse and not with a fixed gate.
    TapGate(1);
    EXPECT_FALSE(Blocked(1)) << "now gate 1 is the mouse's";
    EXPECT_FALSE(g().Saw("win"));
}

// One run from the start, where the mouse sits at gate 0. That gate must stay out of the closed
// list, because a tap on it does nothing while the mouse is there.
struct MouseRun {
    const char* name;
    std::vector<int> closed;  // gates closed before the first scare
    int scares;
    int endsAt;  // -1: nowhere to go, the level is won
};

class Level27MouseRun : public Level27Test, public ::testing::WithParamInterface<MouseRun> {};

TEST_P(Level27MouseRun, MouseRunsToTheNextOpenGateInRingOrder) {
    const MouseRun& run = GetParam();
    for (int gate : run.closed) {
        TapGate(gate);
        EXPECT_TRUE(Blocked(gate));
    }
    for (int i = 0; i < run.scares; ++i) {
        ScareMouse();
        // Longer than the mouse hides, so the next ScareMouse finds it again.
        g().Wait(1.2);
    }
    if (run.endsAt < 0) {
        EXPECT_TRUE(g().WaitFor("win", 5));
        EXPECT_TRUE(MiceShown().empty());
        EXPECT_EQ(g().Count("win"), 1);
    } else {
        // Another second in which a late win would show, before the mouse's place is read.
        g().Wait(1);
        EXPECT_FALSE(g().Saw("win"));
        EXPECT_EQ(MiceShown(), std::vector<int>({run.endsAt}));
        // The level's own record of the place must agree with the mouse on screen.
        EXPECT_EQ(game()->activeMousePosition, run.endsAt);
    }
}

// With gates 1 and 2 closed the first scare sends the mouse from 0 to 3, and the second goes past
// the last gate round to 0. With 1, 2 and 3 closed just its own gate is open, which is no way out,
// so the level is won.
INSTANTIATE_TEST_SUITE_P(Ring, Level27MouseRun,
                         ::testing::Values(MouseRun{"AllOpen", {}, 1, 1},
                                           MouseRun{"NextClosed", {1}, 1, 2},
                                           MouseRun{"TwoClosed", {1, 2}, 1, 3},
                                           MouseRun{"RoundThePastTheLastGate", {1, 2}, 2, 0},
                                           MouseRun{"OtherThreeClosedWins", {1, 2, 3}, 1, -1},
                                           MouseRun{"ClosedInAnyOrderWins", {3, 1, 2}, 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- Level45

const char* const kPairs[] = {"Apple", "Banana", "Grapes", "Cherry"};

class Level45Test : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(45);
    }
    Level45::GamePlay* game() { return levelRoot()->GetComponent<Level45::GamePlay>(); }
    // Also false for a card that has vanished, since its face is then not active in the hierarchy.
    bool FaceUp(const std::string& card) {
        engine::GameObject* face = Under(levelRoot(), "Cards/" + card + "/Face");
        return face && face->activeInHierarchy();
    }
    void TapCard(const std::string& card) {
        ASSERT_TRUE(g().Tap("Cards/" + card)) << g().failure();
        g().Frames(2);
    }
    // Turns up the four pairs one after another. The wait lets each pair vanish before the next
    // tap, because a third card does not turn while two are up. Eight cards less four pairs is 0:
    // the joker is still on the table but is not counted.
    void ClearPairs() {
        for (const char* p : kPairs) {
            TapCard(std::string(p) + "1");
            TapCard(std::string(p) + "2");
            g().Wait(1.2);
        }
        ASSERT_EQ(game()->remainCardNum, 0);
    }
    // The result is dereferenced at once, so the joker must have a place on the screen.
    engine::Vector2 JokerOnScreen() { return *engine::ScreenPointOf(Find("Cards/Joker")); }
    bool SwipeJoker(float dx, float dy) {
        // The offset is added in screen pixels with y up, and the sum is then converted into the
        // coordinates that Drag takes. The return value tells whether the drag could be made, not
        // whether the level took it as a swipe.
        const engine::Vector2 to =
            engine::ToScriptPixels(JokerOnScreen() + engine::Vector2{dx, dy});
        return g().Drag("Cards/Joker", nlohmann::json::array({to.x, to.y}), 0.2);
    }
};

TEST_F(Level45Test, PairsVanishOddCardsTurnBackAndNoThirdCardTurnsMeanwhile) {
    TapCard("Apple1");
    TapCard("Banana1");
    EXPECT_TRUE(FaceUp("Apple1"));
    EXPECT_TRUE(FaceUp("Banana1"));
    TapCard("Cherry1");
    EXPECT_FALSE(FaceUp("Cherry1")) << "two cards are up";
    g().Wait(1.1);
    EXPECT_FALSE(FaceUp("Apple1"));
    EXPECT_FALSE(FaceUp("Banana1"));
    EXPECT_TRUE(Shown("Cards/Apple1"));
    // Counts the cards still on the table, whichever way they face, so an odd pair leaves it at 8.
    EXPECT_EQ(game()->remainCardNum, 8);

    TapCard("Apple1");
    TapCard("Apple1");  // the same card twice is no pair
    // The second tap on Apple1 adds nothing, so Apple2 comes as the second card and completes the
    // pair: 8 - 2 = 6 remain.
    EXPECT_EQ(game()->flippedCardCount, 1);
    TapCard("Apple2");
    g().Wait(1.1);
    EXPECT_FALSE(Shown("Cards/Apple1"));
    EXPECT_FALSE(Shown("Cards/Apple2"));
    EXPECT_EQ(game()->remainCardNum, 6);
    EXPECT_EQ(game()->flippedCardCount, 0);
    EXPECT_FALSE(g().Saw("win"));
    EXPECT_FALSE(g().Saw("lose")) << "an odd pair is no cross";
}

struct Swipe {
    const char* name;
    float dx, dy;  // screen pixels (y up) from the joker's centre
    bool wins;
};

class Level45Swipe : public Level45Test, public ::testing::WithParamInterface<Swipe> {};

// The direction decides, as an angle from straight right: (-200, 210) lies at about 133.6 degrees,
// inside 135, and wins; (-210, 200) lies at about 136.4 and does not. The downward cases mirror
// these.
TEST_P(Level45Swipe, LoneCardSwipedAnyWayButLeftWins) {
    ClearPairs();
    // A swipe counts on a face-up card, so the joker is turned before the swipe.
    TapCard("Joker");
    ASSERT_TRUE(FaceUp("Joker"));
    ASSERT_TRUE(SwipeJoker(GetParam().dx, GetParam().dy)) << g().failure();
    if (GetParam().wins) {
        EXPECT_TRUE(g().WaitFor("win", 5));
        EXPECT_FALSE(Shown("Cards/Joker")) << "the card is swiped off the table";
        EXPECT_TRUE(Shown("SmallCard1"));
        EXPECT_TRUE(Shown("SmallCard2"));
    } else {
        g().Wait(3);
        EXPECT_FALSE(g().Saw("win"));
        EXPECT_TRUE(Shown("Cards/Joker"));
        EXPECT_FALSE(Shown("SmallCard1"));
    }
}

// The 45 degree bound sits at 135 degrees, on either side of straight left.
INSTANTIATE_TEST_SUITE_P(Directions, Level45Swipe,
                         ::testing::Values(Swipe{"Right", 300, 0, true}, Swipe{"Up", 0, 300, true},
                                           Swipe{"Down", 0, -300, true},
                                           Swipe{"Left", -300, 0, false},
                                           Swipe{"UpLeftInsideTheBound", -200, 210, true},
                                           Swipe{"UpLeftOutsideTheBound", -210, 200, false},
                                           Swipe{"DownLeftInsideTheBound", -200, -210, true},
                                           Swipe{"DownLeftOutsideTheBound", -210, -200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShortSwipe {
    const char* name;
    float dx;  // pixels the finger goes on after the drag has begun
    bool wins;
};

class Level45ShortSwipe : public Level45Test, public ::testing::WithParamInterface<ShortSwipe> {};

TEST_P(Level45ShortSwipe, SwipeMustGoBeyondTheThreshold) {
    ClearPairs();
    TapCard("Joker");
    // Read once before the first touch, so the offsets below are all measured from the same point.
    const engine::Vector2 p = engine::ToScriptPixels(JokerOnScreen());
    // Sends one phase of a single finger and runs a frame after it, so that the level handles each
    // phase by itself. The height stays the same, which makes the swipe purely sideways.
    auto touch = [&](float dx, const char* phase) {
        ASSERT_TRUE(g().Do({{"touches", {{p.x + dx, p.y}}}, {"phase", phase}})) << g().failure();
        g().Frames(1);
    };
    // The swipe is measured from where the drag begins, 12 pixels out (past the 10-pixel start).
    touch(0, "began");
    touch(12, "moved");
    // With 4 the finger is now at 16 pixels, but the swipe is 16 - 12 = 4 long.
    touch(12 + GetParam().dx, "moved");
    // Lifted where it last was, so the release adds no length.
    touch(12 + GetParam().dx, "ended");
    // WaitFor gives false when the 3 s pass without a win, so one comparison serves both cases.
    EXPECT_EQ(g().WaitFor("win", 3), GetParam().wins);
}

// In world units 4 / 160 = 0.025 is under 0.03 and 6 / 160 = 0.0375 is over it, so the two cases
// stand close on either side of the threshold.
INSTANTIATE_TEST_SUITE_P(Threshold, Level45ShortSwipe,
                         // A world unit is 160 pixels of the 1080 x 1920 screen: 0.03 is 4.8.
                         ::testing::Values(ShortSwipe{"FourPixelsIsTooShort", 4, false},
                                           ShortSwipe{"SixPixelsCounts", 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level45Test, SwipeCountsOnlyOnceThePairsAreGoneAndTheCardIsUp) {
    TapCard("Joker");
    ASSERT_TRUE(SwipeJoker(300, 0));
    g().Wait(2);
    EXPECT_FALSE(g().Saw("win")) << "pairs are left";
    g().Wait(1);
    ASSERT_TRUE(FaceUp("Joker"));
    // The joker is still up, so this makes two odd cards and turns both back. Left up, the joker
    // would be taken together with the first card of ClearPairs.
    TapCard("Apple1");  // no pair: both turn back
    g().Wait(1.2);
    ASSERT_FALSE(FaceUp("Joker"));

    ClearPairs();
    // A short swipe that ends on the face-down card clicks it up before the drag ends; the
    // swipe itself began unarmed.
    ASSERT_TRUE(SwipeJoker(30, 0));
    g().Wait(2);
    EXPECT_FALSE(g().Saw("win")) << "the card was face down when the swipe began";
    EXPECT_TRUE(FaceUp("Joker"));
    // The same short swipe as before, now begun with the card face up, so the card's side at the
    // start is what makes the difference.
    ASSERT_TRUE(SwipeJoker(30, 0));
    EXPECT_TRUE(g().WaitFor("win", 5));
}

TEST_F(Level45Test, PairCheckDueAfterTheLevelIsGoneTouchesNothing) {
    TapCard("Apple1");
    TapCard("Apple2");
    // Errors are compared with the number before the reload, so earlier ones do not fail the test.
    const size_t errors = g().log().Count(engine::LogLevel::Error);
    // Called while the check of the two apples is still pending, so the level goes away before
    // that check is due.
    LevelManager::Instance->LoadCurrentLevel(true);
    ASSERT_TRUE(g().WaitFor("level", 2));
    // Runs past the moment of the old check. Had it reached the new level and taken a pair, the
    // count below would be 6 and not 8.
    g().Wait(1.5);
    EXPECT_EQ(g().log().Count(engine::LogLevel::Error), errors);
    // The new level object starts afresh.
    EXPECT_EQ(game()->remainCardNum, 8);
    EXPECT_EQ(game()->flippedCardCount, 0);
    EXPECT_TRUE(Shown("Cards/Apple1"));
    EXPECT_FALSE(FaceUp("Apple1"));
}

}  // namespace
}  // namespace level_play
