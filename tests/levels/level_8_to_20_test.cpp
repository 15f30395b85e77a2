// Levels 8, 9, 10, 18 and 20 played with real touches: the black sheep, the letter answer, the
// scales, the drag of the right sum and the clown's balloons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Selectors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/Level20/Level20.h"
#include "levels/Level8/Sheep.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelCommon.h"
#include "shell/LevelManager.h"

namespace level_play {
namespace {

using engine::Vector2;

// Adds the small readers these levels share. Level9Answers, Level10Taps and Level20Balloons derive
// from it, so a change here reaches every test below.
class LevelsEightToTwenty : public LevelPlayTest {
protected:
    // Returns screen pixels, ready for the raw touch input. The drags below that aim at such a
    // point pass it through ToScriptPixels first. A missing object is recorded as a failure but
    // does not stop the test, which goes on with a default Vector2.
    Vector2 PointOf(const std::string& selector) {
        auto p = engine::ScreenPointOf(Find(selector));
        EXPECT_TRUE(p.has_value()) << selector;
        return p.value_or(Vector2{});
    }
    // A missing text reads as "<no text>" and not as an empty string, so a check for a cleared
    // display cannot pass just because the object is gone.
    std::string TextAt(const std::string& selector) {
        auto* t = Get<engine::Text>(selector);
        return t ? t->text() : "<no text>";
    }
    // Lets earlier ticks and crosses shrink away: an icon on screen takes the taps under it.
    void Settle() { g().Wait(1.6); }
};

// Level8 -------------------------------------------------------------------------------------

TEST_F(LevelsEightToTwenty, Level8WordBlackDraggedOntoTheSheepTurnsItBlackAndWinsOnce) {
    StartLevel(8);
    auto* sheep = Get<Level8::Sheep>("Sheep");
    ASSERT_NE(sheep, nullptr);
    EXPECT_TRUE(Shown("Sheep/White"));

    ASSERT_TRUE(g().Drag("name:Black", "name:Sheep", 0.6)) << g().failure();
    ASSERT_TRUE(g().WaitFor("win", 5));
    // Compares pointers: the sheep must hold the very sprite kept in spriteBlack, not just a
    // similar one.
    EXPECT_EQ(Get<engine::Image>("Sheep")->sprite.get(), sheep->spriteBlack.get());
    EXPECT_FALSE(Shown("Sheep/White")) << "the white coat is gone";
    EXPECT_FALSE(Shown("Black")) << "the word went into the sheep";

    // A second call of the bound operation changes nothing.
    sheep->CheckWin();
    // The counts are read only after four seconds, so that a second win or a late cross has time
    // to show up.
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
}

TEST_F(LevelsEightToTwenty, Level8WordDroppedBesideTheSheepGoesBackAndTheWhiteSheepIsWrong) {
    StartLevel(8);
    // The position is copied here, so home stays the starting point while the word is dragged
    // about.
    const auto home = Find("Black")->transform()->position();
    ASSERT_TRUE(g().Drag("name:Black", "name:Tree", 0.5)) << g().failure();
    // Gives the word a second to get back before its place is measured.
    g().Wait(1);
    const auto back = Find("Black")->transform()->position();
    EXPECT_NEAR(back.x, home.x, 1e-3);
    EXPECT_NEAR(back.y, home.y, 1e-3);
    EXPECT_EQ(g().Count("lose"), 0);

    // No cross has been counted up to this point, so the single one expected below can only come
    // from this tap.
    ASSERT_TRUE(g().Tap("Sheep"));
    g().Wait(2);
    EXPECT_EQ(g().Count("lose"), 1) << "a tap on the white sheep is the cross";
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_TRUE(Shown("Sheep/White"));
}

// Level9 -------------------------------------------------------------------------------------

struct LetterCase {
    // Selectors tapped in this order. An empty list means OK is pressed on an untouched display.
    std::vector<std::string> taps;
    // Picks which counter must read one; the other must then read zero.
    bool wins;
    std::string shown;  // the display after the taps, before OK
};

class Level9Answers : public LevelsEightToTwenty,
                      public ::testing::WithParamInterface<LetterCase> {};

// Taps the tiles, checks the display, presses OK and then checks the verdict. Reading the display
// before OK tells a tile that typed the wrong thing from an answer that was judged wrongly.
TEST_P(Level9Answers, OnlyTheCapitalTWins) {
    const LetterCase c = GetParam();
    StartLevel(9);
    for (const std::string& tap : c.taps) {
        ASSERT_TRUE(g().Tap(tap)) << g().failure();
        g().Wait(0.2);
    }
    EXPECT_EQ(TextAt("Display/Answer"), c.shown);
    ASSERT_TRUE(g().Tap("OK"));
    // Long enough for a second or contradicting answer to be counted as well, since both counts
    // below are exact.
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), c.wins ? 1 : 0);
    EXPECT_EQ(g().Count("lose"), c.wins ? 0 : 1);
    if (!c.wins) {
        EXPECT_EQ(TextAt("Display/Answer"), c.shown) << "a wrong answer stays";
    }
}

// The tiles T and t differ only in case, so the pair T then t shows both that the last tile stands
// and that case matters. An empty display, whether cleared or never filled, is still an answer and
// earns one cross.
INSTANTIATE_TEST_SUITE_P(Level9, Level9Answers,
                         ::testing::Values(LetterCase{{"Tiles/T"}, true, "T"},
                                           LetterCase{{"Tiles/t"}, false, "t"},
                                           LetterCase{{"Tiles/DAWN"}, false, "DAWN"},
                                           // A tile replaces what the display held.
                                           LetterCase{{"Tiles/DAY", "Tiles/T"}, true, "T"},
                                           LetterCase{{"Tiles/T", "Tiles/t"}, false, "t"},
                                           LetterCase{{"Tiles/T", "Clear"}, false, ""},
                                           LetterCase{{}, false, ""}));

// Level10 ------------------------------------------------------------------------------------

struct TapCase {
    std::string tap;
    // Exact counts, read four seconds after the single tap. Both are zero for an object that is no
    // answer at all.
    int wins;
    int crosses;
};

class Level10Taps : public LevelsEightToTwenty, public ::testing::WithParamInterface<TapCase> {};

TEST_P(Level10Taps, TheWeightsAreWrongAndOnlyTheBalancedScalesWin) {
    StartLevel(10);
    ASSERT_TRUE(g().Tap(GetParam().tap));
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), GetParam().wins);
    EXPECT_EQ(g().Count("lose"), GetParam().crosses);
}

INSTANTIATE_TEST_SUITE_P(Level10, Level10Taps,
                         ::testing::Values(TapCase{"Feathers", 0, 1}, TapCase{"Bricks", 0, 1},
                                           // The wall behind the question is no answer.
                                           TapCase{"Question", 0, 0}, TapCase{"Scales", 1, 0}));

TEST_F(LevelsEightToTwenty, Level10WrongWeightsCanBeTriedAgainAndTheScalesStillWin) {
    StartLevel(10);
    // Feathers comes twice to show that an object already tried still answers: three taps must
    // give three crosses.
    for (const char* wrong : {"Feathers", "Bricks", "Feathers"}) {
        ASSERT_TRUE(g().Tap(wrong));
        g().Wait(0.3);
    }
    EXPECT_EQ(g().Count("lose"), 3);
    ASSERT_TRUE(g().Tap("Scales"));
    EXPECT_TRUE(g().WaitFor("win", 5));
}

// Level18 ------------------------------------------------------------------------------------

TEST_F(LevelsEightToTwenty, Level18WrongCardsCrossWhileDraggedAndATapOnTheAnswerDoesNothing) {
    StartLevel(18);
    // The flag is shared by the levels, so it is checked at the start; only then does a true value
    // at the end prove that this drag won.
    EXPECT_FALSE(LevelCommon::levelCommon->isWin);
    ASSERT_TRUE(g().Drag("Cards/Eighteen", "Box", 0.4));
    g().Wait(0.2);
    // How many drag events arrive depends on the frames the drag takes, so only a lower bound is
    // checked.
    EXPECT_GT(g().Count("lose"), 1) << "each drag event of a wrong card answers";
    EXPECT_EQ(g().Count("win"), 0);

    Settle();
    // The drag left an unknown number of crosses, so the tap is measured against this count
    // instead of a fixed number.
    const int crosses = g().Count("lose");
    ASSERT_TRUE(g().Tap("Cards/Twelve"));
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 0) << "the answer must be dragged, not tapped";
    EXPECT_EQ(g().Count("lose"), crosses);

    ASSERT_TRUE(g().Drag("Cards/Twelve", "Box", 0.4));
    EXPECT_TRUE(g().WaitFor("win", 5));
    EXPECT_TRUE(LevelCommon::levelCommon->isWin);
}

// Two fingers are down at once, so the touches go straight to the input source. Finger 0 presses
// the wrong card and waits, finger 1 drags the right one until the level is won, and only then
// does finger 0 start to move.
TEST_F(LevelsEightToTwenty, Level18AfterTheWinAWrongCardHeldByAnotherFingerShowsNoCross) {
    StartLevel(18);
    auto& input = engine::Input::source();
    // Both points are read before any touch. The moves below are offsets from these starts, not
    // from the last position.
    const Vector2 wrong = PointOf("Cards/Nine");
    const Vector2 right = PointOf("Cards/Twelve");
    // Pressed but not moved: a drag of the wrong card before the win would give a cross and spoil
    // the zero count at the end.
    input.TouchDown(0, wrong);
    g().Frames(2);
    input.TouchDown(1, right);
    g().Frames(2);
    for (int step = 1; step <= 4; ++step) {
        // Offsets of 15, 30, 45 and 60 pixels, one a frame, so the card sees a drag in several
        // steps and not one jump.
        input.TouchMove(1, right + Vector2{0, 15.0f * step});
        g().Frames(1);
    }
    // The tick is still to come; the shared flag already says the answer won.
    ASSERT_TRUE(LevelCommon::levelCommon->isWin);
    // Ten moves, up to 200 pixels from the start. Without the flag, a wrong card dragged like this
    // would answer with crosses, as the test before shows.
    for (int step = 1; step <= 10; ++step) {
        input.TouchMove(0, wrong + Vector2{0, 20.0f * step});
        g().Frames(1);
    }
    input.TouchUp(0);
    input.TouchUp(1);
    EXPECT_TRUE(g().WaitFor("win", 5));
    EXPECT_EQ(g().Count("lose"), 0);
}

// Level20 ------------------------------------------------------------------------------------

// Free sky to the right of the clown's hand, in screen pixels.
const Vector2 kOutOfHand[] = {{760, 1390}, {940, 1390}, {760, 1190}, {940, 1190}};

// Balloons are looked up by name because their path changes: one in the hand lies under
// Play/Ballons, one pulled out directly under Play.
class Level20Balloons : public LevelsEightToTwenty {
protected:
    // Takes balloon numbers 1 to 4, matching the object names; balloon 2 goes to kOutOfHand[1],
    // which is (940, 1390). Each has its own spot, so no two are dropped on the same point. A
    // failed drag leaves only this helper, and the calling test runs on.
    void PullOut(int balloon) {
        const Vector2 to = kOutOfHand[balloon - 1];
        ASSERT_TRUE(g().Drag("name:Balloon" + std::to_string(balloon), {to.x, to.y}, 0.8))
            << g().failure();
        g().Wait(0.3);
    }
    std::string Counter() { return TextAt("Play/Sign/Counter"); }
    Level20::Baloon* Balloon(int i) {
        return Get<Level20::Baloon>("name:Balloon" + std::to_string(i));
    }
};

TEST_F(Level20Balloons, EveryBalloonInTheHandCountsAndEachPulledOutShowsItsNote) {
    StartLevel(20);
    EXPECT_EQ(Counter(), "$4");
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(Shown("Play/Ballons/Balloon" + std::to_string(i) + "/Money"));

    PullOut(2);
    EXPECT_EQ(Counter(), "$3");
    // Pulling a balloon out changes its parent as well as its position.
    EXPECT_EQ(Find("name:Balloon2")->transform()->parent(), Find("Play")->transform());
    EXPECT_TRUE(Shown("Play/Balloon2/Money"));
    // It joins the play area just before the bunch, so the bunch stays in front.
    EXPECT_EQ(Find("name:Balloon2")->transform()->GetSiblingIndex() + 1,
              Find("Play/Ballons")->transform()->GetSiblingIndex());
    EXPECT_EQ(g().Count("lose"), 0);
}

TEST_F(Level20Balloons, TheBowTieCrossesAtOneDollarAndWinsAtZero) {
    StartLevel(20);
    ASSERT_TRUE(g().Tap("name:BowTie"));
    g().Wait(0.3);
    EXPECT_EQ(g().Count("lose"), 1) << "$4 is not broke";
    // Three of the four balloons leave the hand, which takes the sign from $4 to $1, the last
    // amount that is still wrong.
    for (int i = 1; i <= 3; ++i) PullOut(i);
    ASSERT_EQ(Counter(), "$1");
    // The first cross must be gone, or it could take the second tap on the bow tie.
    Settle();
    ASSERT_TRUE(g().Tap("name:BowTie"));
    g().Wait(2);
    EXPECT_EQ(g().Count("lose"), 2);
    EXPECT_EQ(g().Count("win"), 0);

    PullOut(4);
    ASSERT_EQ(Counter(), "$0");
    ASSERT_TRUE(g().Tap("name:BowTie"));
    EXPECT_TRUE(g().WaitFor("win", 5));
    // Still the two earlier crosses: the winning tap adds none.
    EXPECT_EQ(g().Count("lose"), 2);
}

TEST_F(Level20Balloons, ATapOnABalloonInTheBunchCrossesUnderTheBunchButTheEndOfADragDoesNot) {
    StartLevel(20);
    const std::string b1 = "name:Balloon1";
    ASSERT_TRUE(g().Tap(b1));
    // Only two frames, so the cross is still on screen when the children of the bunch are counted.
    g().Frames(2);
    EXPECT_EQ(g().Count("lose"), 1);
    // The cross sits in the bunch, beside the balloons.
    int others = 0;
    engine::Transform* bunch = Find("Play/Ballons")->transform();
    // Whatever has no Baloon component is not a balloon, so exactly one such child means the cross
    // was placed here.
    for (int i = 0; i < bunch->childCount(); ++i)
        if (!bunch->GetChild(i)->gameObject()->GetComponent<Level20::Baloon>()) ++others;
    EXPECT_EQ(others, 1);
    Settle();

    // A short drag that stays in the hand ends in a click on the same balloon: no cross, and the
    // balloon floats back to its place.
    const auto home = Find(b1)->transform()->localPosition();
    // 40 pixels across and 30 up or down the screen axis is enough to count as a drag but too
    // little to leave the hand.
    const Vector2 to = engine::ToScriptPixels(PointOf(b1) + Vector2{40, 30});
    ASSERT_TRUE(g().Drag(b1, {to.x, to.y}, 0.4));
    g().Wait(0.5);
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_FALSE(Balloon(1)->_isDrag) << "the click cleared the drag";
    const auto now = Find(b1)->transform()->localPosition();
    EXPECT_NEAR(now.x, home.x, 1e-3);
    EXPECT_NEAR(now.y, home.y, 1e-3);
    EXPECT_TRUE(Get<engine::Image>(b1)->raycastTarget) << "it takes taps again once home";
    EXPECT_EQ(Counter(), "$4");

    // Out of the bunch a tap is no answer at all.
    PullOut(1);
    // PullOut and the wait make sure that neither an old cross nor the drag itself is mistaken for
    // the answer to this tap.
    Settle();
    ASSERT_TRUE(g().Tap(b1));
    g().Wait(1);
    EXPECT_EQ(g().Count("lose"), 1);
}

TEST_F(Level20Balloons, ABalloonPutBackInTheHandCountsAgainAndFloatsToItsPlace) {
    StartLevel(20);
    // World position, because the balloon changes parent on the way out and again on the way back.
    const auto home = Find("name:Balloon3")->transform()->position();
    PullOut(3);
    ASSERT_EQ(Counter(), "$3");
    const Vector2 hand = engine::ToScriptPixels(PointOf("Play/Hand"));
    ASSERT_TRUE(g().Drag("name:Balloon3", {hand.x, hand.y}, 0.8));
    g().Wait(0.5);
    EXPECT_EQ(Counter(), "$4");
    EXPECT_EQ(Find("name:Balloon3")->transform()->parent(), Find("Play/Ballons")->transform());
    EXPECT_FALSE(Shown("name:Money"));
    const auto back = Find("name:Balloon3")->transform()->position();
    EXPECT_NEAR(back.x, home.x, 1e-3);
    EXPECT_NEAR(back.y, home.y, 1e-3);
}

TEST_F(Level20Balloons, TheBalloonsChangePlacesAmongTheirOwnAtEveryLoad) {
    std::vector<std::pair<float, float>> first;
    // Set once any seed gives a different layout from the first. One difference in five loads is
    // enough, as two seeds may well draw the same order.
    bool moved = false;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        StartAt(StoreLevelOfCanvasDev(20), false, seed);
        ASSERT_TRUE(g().WaitFor("level", 5));
        g().Frames(2);
        std::vector<std::pair<float, float>> places;
        for (int i = 1; i <= 4; ++i) {
            auto p = Find("name:Balloon" + std::to_string(i))->transform()->localPosition();
            // Rounded to whole units so that the pairs can be compared exactly.
            places.emplace_back(std::round(p.x), std::round(p.y));
        }
        if (first.empty()) first = places;
        // Must come before the sort: here the list is still in balloon order, and sorting would
        // hide who stands where.
        moved = moved || places != first;
        // Sorted by x, then y, like the list below, so the comparison asks only whether the same
        // four places are filled, whoever holds them.
        std::sort(places.begin(), places.end());
        const std::vector<std::pair<float, float>> editor = {
            {-140, 40}, {-10, -110}, {30, 110}, {180, 20}};
        EXPECT_EQ(places, editor) << "seed " << seed;
    }
    EXPECT_TRUE(moved) << "the places are drawn again at each load";
}

TEST_F(Level20Balloons, AShortListOfBalloonsIsLoggedInsteadOfShuffled) {
    StartLevel(20);
    engine::GameObject* holder = engine::GameObject::Create("ShortList");
    auto* game = holder->AddComponent<Level20::GamePlay>();
    // Two live objects where four are needed. Balloon 1 is one of them, so a shuffle that ran
    // anyway could move it.
    game->listObjs = {holder, Find("name:Balloon1")};
    const auto before = Find("name:Balloon1")->transform()->position();
    g().Frames(2);
    const auto after = Find("name:Balloon1")->transform()->position();
    // Compared without tolerance, since nothing should have touched the position.
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.y, after.y);
    EXPECT_TRUE(g().Logged("listObjs needs four live objects"));
}

}  // namespace
}  // namespace level_play
