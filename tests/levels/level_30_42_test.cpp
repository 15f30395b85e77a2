// The four grimy glasses rubbed clean (Level30) and the lion puzzle with its loose piece
// (Level42), played with real touches on their level objects.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "levels/Level30/Level30.h"
#include "levels/Level42/Level42.h"
#include "playthrough/LevelPlayFixture.h"

namespace level_play {
namespace {

// ---------------------------------------------------------------- Level30

class Level30Test : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(30);
    }
    Level30::GamePlay* game() { return levelRoot()->GetComponent<Level30::GamePlay>(); }
    float FilmAlpha(int glass) {
        return Get<engine::Image>("Glasses/Glass" + std::to_string(glass) + "/Film")->color().a;
    }
    // Up and down over the glass `passes` times in `seconds`.
    void Rub(int glass, int passes, double seconds = 1.5) {
        nlohmann::json points = nlohmann::json::array();
        for (int k = 0; k <= passes; ++k) {
            points.push_back({{"at", "name:Glass" + std::to_string(glass)},
                              {"offset", {0, k % 2 == 0 ? 130 : -130}}});
        }
        ASSERT_TRUE(g().Do({{"stroke", points}, {"duration", seconds}})) << g().failure();
        g().Wait(0.2);
    }
};

struct GlassesCase {
    int cleaned;
    int wins;
};

class Level30Glasses : public Level30Test, public ::testing::WithParamInterface<GlassesCase> {};

TEST_P(Level30Glasses, OnlyTheFourthCleanGlassWinsAndOnlyOnce) {
    const GlassesCase c = GetParam();
    for (int glass = 1; glass <= c.cleaned; ++glass) {
        Rub(glass, 8);
        EXPECT_LT(FilmAlpha(glass), 0) << "glass " << glass << " rubbed clean";
        EXPECT_EQ(Get<Level30::SwipeableObject>("Glasses/Glass" + std::to_string(glass)), nullptr)
            << "a clean glass takes no more rubbing";
    }
    // A clean glass rubbed again counts nothing more.
    Rub(1, 4);
    g().Wait(2);
    EXPECT_EQ(game()->cleanGlassNums, c.cleaned);
    EXPECT_EQ(g().Count("win"), c.wins);
    EXPECT_EQ(g().Count("lose"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cleaned, Level30Glasses,
                         ::testing::Values(GlassesCase{3, 0}, GlassesCase{4, 1}));

TEST_F(Level30Test, AShortRubOnlyThinsTheFilmAndAFastOneIsHeldToTheCapPerMove) {
    Rub(2, 2);
    const float thinned = FilmAlpha(2);
    EXPECT_LT(thinned, 1);
    EXPECT_GT(thinned, 0) << "two passes do not clean a glass";
    EXPECT_EQ(game()->cleanGlassNums, 0);
    EXPECT_FALSE(Get<Level30::SwipeableObject>("Glasses/Glass2")->isFinished);

    // Eight passes in a tenth of a second: uncapped they would take off far more than the film.
    auto* glass = Get<Level30::SwipeableObject>("Glasses/Glass3");
    Rub(3, 8, 0.1);
    const float taken = 1 - FilmAlpha(3);
    EXPECT_GT(taken, 0);
    EXPECT_LE(taken, glass->maxDecreaseAmountEachDrag * 8) << "no more than the cap a frame";
    EXPECT_EQ(game()->cleanGlassNums, 0);
}

TEST_F(Level30Test, AFilmBelowNothingIsFinishedByTheNextMoveNotTheOneThatTookItThere) {
    auto* glass = Get<Level30::SwipeableObject>("Glasses/Glass4");
    engine::Image* film = Get<engine::Image>("Glasses/Glass4/Film");
    engine::Color c = film->color();
    c.a = 0;  // gone to the eye, but not yet below nothing
    film->SetColor(c);
    // Glass4 stands at canvas (375, -20): screen pixels (915, 980).
    ASSERT_TRUE(g().Do({{"press", {915, 1100}}})) << g().failure();
    // The first move begins the drag and measures from where it is: nothing rubbed yet.
    ASSERT_TRUE(g().Do({{"touches", {{"0", {915, 1060}}}}, {"phase", "moved"}})) << g().failure();
    EXPECT_EQ(film->color().a, 0);
    ASSERT_TRUE(g().Do({{"touches", {{"0", {915, 1000}}}}, {"phase", "moved"}})) << g().failure();
    EXPECT_LT(film->color().a, 0);
    EXPECT_FALSE(glass->isFinished);
    EXPECT_EQ(game()->cleanGlassNums, 0);
    ASSERT_TRUE(g().Do({{"touches", {{"0", {915, 900}}}}, {"phase", "moved"}})) << g().failure();
    EXPECT_EQ(game()->cleanGlassNums, 1);
    ASSERT_TRUE(g().Do({{"touches", {{"0", {915, 860}}}}, {"phase", "moved"}})) << g().failure();
    ASSERT_TRUE(g().Do({{"release", nullptr}})) << g().failure();
    g().Wait(1);
    EXPECT_EQ(game()->cleanGlassNums, 1) << "a finished glass counts once";
    EXPECT_EQ(Get<Level30::SwipeableObject>("Glasses/Glass4"), nullptr);
}

// ---------------------------------------------------------------- Level42

constexpr float kStep = 215;  // a tile and the padding

class Level42Test : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(42);
        // The game's how-to-play note comes over this store level the first time.
        ASSERT_TRUE(g().Tap("text:OK")) << g().failure();
        g().Wait(0.5);
    }
    Level42::ImageGrid* grid() { return Get<Level42::ImageGrid>("Puzzle"); }
    engine::Vector3 Local(int tile) {
        return Find("Puzzle/Tile" + std::to_string(tile))->transform()->localPosition();
    }
    // The local place of grid row `r`, column `c`: the middle one at the grid's origin.
    static engine::Vector3 Place(int r, int c) { return {kStep * (c - 1), kStep * (r - 1), 0}; }
    std::map<int, engine::Vector3> AllPlaces() {
        std::map<int, engine::Vector3> out;
        for (int i = 0; i < 9; ++i) out[i] = Local(i);
        return out;
    }
    void Swipe(int tile, const std::string& dir, double distance, double seconds) {
        ASSERT_TRUE(g().Do({{"swipe", "Puzzle/Tile" + std::to_string(tile)},
                            {"dir", dir},
                            {"distance", distance},
                            {"duration", seconds}}))
            << g().failure();
        g().Wait(0.5);
    }
};

TEST_F(Level42Test, TilesStartInOrderBottomRowFirst) {
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Local(i), Place(i / 3, i % 3)) << "tile " << i;
        EXPECT_EQ(grid()->At(i / 3, i % 3),
                  Get<Level42::ImageElement>("Puzzle/Tile" + std::to_string(i)));
    }
}

struct SwapCase {
    const char* name;
    int tile;
    const char* dir;
    // The tile it trades places with; -1 for none.
    int partner;
};

class Level42Swaps : public Level42Test, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(Level42Swaps, ASwipeTradesWithTheNeighbourOnlyOnTheGrid) {
    const SwapCase c = GetParam();
    auto before = AllPlaces();
    Swipe(c.tile, c.dir, 200, 0.2);
    auto after = AllPlaces();
    if (c.partner < 0) {
        EXPECT_EQ(after, before) << "an outward swipe of an edge tile moves nothing";
    } else {
        // Both land exactly where the other stood, not a step off.
        EXPECT_EQ(after[c.tile], before[c.partner]);
        EXPECT_EQ(after[c.partner], before[c.tile]);
        after.erase(c.tile);
        after.erase(c.partner);
        before.erase(c.tile);
        before.erase(c.partner);
        EXPECT_EQ(after, before) << "one press moves one pair";
    }
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, Level42Swaps,
    ::testing::Values(
        SwapCase{"BottomLeftLeft", 0, "left", -1}, SwapCase{"BottomLeftDown", 0, "down", -1},
        SwapCase{"BottomRightRight", 2, "right", -1}, SwapCase{"TopMiddleUp", 7, "up", -1},
        SwapCase{"MiddleRightRight", 5, "right", -1}, SwapCase{"BottomMiddleUp", 1, "up", 4},
        SwapCase{"LeftRight", 3, "right", 4}, SwapCase{"CentreDown", 4, "down", 1},
        SwapCase{"TopRightLeft", 8, "left", 7}, SwapCase{"CentreLeft", 4, "left", 3}),
    [](const ::testing::TestParamInfo<SwapCase>& info) { return std::string(info.param.name); });

TEST_F(Level42Test, SlowStepsUnderTheThresholdMoveNothing) {
    const auto before = AllPlaces();
    // 200 pixels over a second: about 3 pixels a frame, well under 0.05 world units.
    Swipe(1, "up", 200, 1.0);
    Swipe(3, "right", 200, 1.0);
    EXPECT_EQ(AllPlaces(), before);
}

TEST_F(Level42Test, OnePressMovesOneTileAtMostAndSwapsChain) {
    // Right, then on up in the same press: only the first move counts.
    nlohmann::json points = {"Puzzle/Tile3",
                             {{"at", "Puzzle/Tile3"}, {"offset", {200, 0}}},
                             {{"at", "Puzzle/Tile3"}, {"offset", {200, -400}}}};
    ASSERT_TRUE(g().Do({{"stroke", points}, {"duration", 0.4}})) << g().failure();
    g().Wait(0.5);
    EXPECT_EQ(Local(3), Place(1, 1));
    EXPECT_EQ(Local(4), Place(1, 0));
    EXPECT_EQ(Local(7), Place(2, 1)) << "the second leg of the stroke moved nothing";
    // The moved tile goes on from its new place.
    Swipe(3, "up", 200, 0.2);
    EXPECT_EQ(Local(3), Place(2, 1));
    EXPECT_EQ(Local(7), Place(1, 1));
    EXPECT_EQ(grid()->At(2, 1)->GetPositionOnGrid().row, 2);
}

TEST_F(Level42Test, ThePieceDroppedOnThePictureSettlesInItsMiddleAndWinsOnce) {
    // The tiles swiped first change nothing about the piece's win.
    Swipe(1, "up", 200, 0.2);
    ASSERT_TRUE(g().Drag("name:Piece", "Puzzle/Tile1", 0.8)) << g().failure();
    ASSERT_TRUE(g().WaitFor("win", 5));
    g().Wait(1);
    engine::Transform* piece = Find("name:Piece")->transform();
    engine::Transform* puzzle = Find("Puzzle")->transform();
    EXPECT_EQ(piece->parent(), puzzle);
    EXPECT_LT(engine::Vector3::Distance(piece->position(), puzzle->position()), 1e-3f);
    // Drawn over every tile, under the name plate.
    EXPECT_EQ(piece->GetSiblingIndex(), puzzle->childCount() - 2);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
}

TEST_F(Level42Test, ThePieceLeftBesideThePictureWinsNothing) {
    ASSERT_TRUE(g().Drag("name:Piece", {{"at", "name:Piece"}, {"offset", {-300, 0}}}, 0.5))
        << g().failure();
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_NE(Find("name:Piece")->transform()->parent(), Find("Puzzle")->transform());
}

}  // namespace
}  // namespace level_play
