// Every level object, played as a player plays it: the game started at the level's store
// level, the level's win script (real touches and sensors through the play-script verbs) ending
// in the win, and, where the riddle has one, its losing script ending in its wrong-answer
// reaction. A level's second design (a row with a design letter) is played through the
// development road: its own level object, LevelData/LevelNB, at the level's store level; so is
// a canvas level that no row of the mapping table shows, at kDevelopmentStore. The Korvane and
// V3 world-space levels have tables of their own (level objects LevelDataNew/LevelN and
// LevelNewV3/LevelN, scripts in scripts/Korvane/ and scripts/V3/). The same scripts run through
// the headless runner (run_level_scripts.sh).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playthrough/LevelPlayFixture.h"
#include "toolkit/DragObject.h"

namespace level_play {
namespace {

// How a level answers its losing script.
enum class Wrong {
    None,    // no losing input: only the win script
    Cross,   // the cross and the fail sound; play goes on ("lose" event)
    Reload,  // the cross, then the level loads again ("lose", then "reload")
    Nothing  // the riddle ignores the wrong input: no cross, no win
};

struct Row {
    int dev;
    Wrong wrong;
    const char* design = "";  // "B": the second design's own level object
    Road road = Road::Canvas;
};

std::string Name(const Row& row) { return "Level" + std::to_string(row.dev) + row.design; }
// The level object's path under resources/ and the scripts' name under scripts/.
std::string PathOf(const Row& row) { return FolderOf(row.road) + "/" + Name(row); }
std::string ScriptName(const Row& row) { return ScriptPrefixOf(row.road) + Name(row); }
// The store level the row is played at: its level's row in the mapping table, else (a canvas
// level on no row) the development road's.
int StoreOf(const Row& row) {
    const int store = StoreLevelOf(row.dev, row.road);
    return store == 0 && row.road == Road::Canvas ? kDevelopmentStore : store;
}

class LevelPlaythrough : public LevelPlayTest, public ::testing::WithParamInterface<Row> {
protected:
    // The game at the row's store level with the row's level object.
    void StartRow(const Row& row, int store) {
        StartAt(store, /*throughLoading=*/true);
        if (*row.design || StoreLevelOf(row.dev, row.road) == 0)
            g().StartAtLevelObject(PathOf(row), store);
    }
};
// The rows whose riddle has a losing input.
class LevelLosing : public LevelPlaythrough {};

TEST_P(LevelPlaythrough, WinningInputWins) {
    const Row row = GetParam();
    const int store = StoreOf(row);
    ASSERT_GT(store, 0) << "no row for " << ScriptName(row);
    StartRow(row, store);
    ASSERT_TRUE(g().PlayFile(ScriptOf(ScriptName(row), "win"))) << g().failure();
    EXPECT_EQ(g().Count("win"), 1);
    for (auto& e : g().events()) {
        if (e.name == "level") {
            EXPECT_EQ(e.fields["store"], store);
            EXPECT_EQ(e.fields["path"], PathOf(row));
        } else if (e.name == "win") {
            EXPECT_EQ(e.fields["store"], store);
        }
    }
    EXPECT_FALSE(g().Logged("Cann't load level"));
    EXPECT_FALSE(g().Logged("is missing question txt"));
    g().Wait(2.5);  // the win step comes 2 s after the win
    EXPECT_EQ(Prefs::currentLevel(), store + 1) << "the win moves progress on";
}

TEST_P(LevelLosing, LosingInputDoesNotWin) {
    const Row row = GetParam();
    const int store = StoreOf(row);
    StartRow(row, store);
    ASSERT_TRUE(g().PlayFile(ScriptOf(ScriptName(row), "lose"))) << g().failure();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 0);
    switch (row.wrong) {
        case Wrong::Cross:
            EXPECT_GE(g().Count("lose"), 1);
            EXPECT_EQ(g().Count("reload"), 0);
            break;
        case Wrong::Reload:
            EXPECT_GE(g().Count("lose"), 1);
            EXPECT_GE(g().Count("reload"), 1);
            break;
        case Wrong::Nothing:
            EXPECT_EQ(g().Count("lose"), 0);
            break;
        case Wrong::None:
            break;
    }
    EXPECT_EQ(Prefs::currentLevel(), store);
    if (row.road != Road::Canvas) {
        // A stroke that solves nothing leaves every tool at its home, at its home scale.
        ASSERT_NE(levelRoot(), nullptr);
        for (DragObject* tool : levelRoot()->GetComponentsInChildren<DragObject>(true)) {
            SCOPED_TRACE(tool->gameObject()->name);
            EXPECT_LT((tool->transform()->position() - tool->PosBegin()).magnitude(), 1e-3f);
            EXPECT_LT((tool->transform()->localScale() - tool->startScale).magnitude(), 1e-3f);
        }
    }
}

// One row a level object.
const Row kLevels[] = {
    {1, Wrong::Cross},        {2, Wrong::Cross},      {3, Wrong::Reload},
    {4, Wrong::Nothing},      {5, Wrong::Cross},      {6, Wrong::Nothing},
    {7, Wrong::Nothing},      {8, Wrong::Cross},      {9, Wrong::Cross},
    {10, Wrong::Cross},       {11, Wrong::Nothing},   {12, Wrong::Nothing},
    {13, Wrong::Cross},       {14, Wrong::Nothing},   {15, Wrong::Cross},
    {16, Wrong::Nothing},     {17, Wrong::Cross},     {18, Wrong::Cross},
    {19, Wrong::Reload},      {20, Wrong::Cross},     {21, Wrong::Reload},
    {22, Wrong::Cross},       {23, Wrong::Reload},    {24, Wrong::Cross},
    {25, Wrong::Reload},      {26, Wrong::Cross},     {27, Wrong::Nothing},
    {28, Wrong::Cross},       {29, Wrong::Reload},    {30, Wrong::None},
    {31, Wrong::Cross},       {32, Wrong::Nothing},   {33, Wrong::Reload},
    {34, Wrong::Nothing},     {34, Wrong::None, "B"}, {35, Wrong::Cross},
    {35, Wrong::Reload, "B"}, {36, Wrong::Reload},    {36, Wrong::Reload, "B"},
    {37, Wrong::Nothing},     {38, Wrong::Cross},     {39, Wrong::Cross},
    {40, Wrong::Nothing},     {41, Wrong::Reload},    {42, Wrong::Nothing},
    {43, Wrong::Cross},       {44, Wrong::Nothing},   {45, Wrong::Nothing},
    {46, Wrong::Reload},      {47, Wrong::Cross},     {48, Wrong::None},
    {49, Wrong::Reload},      {50, Wrong::Reload},    {51, Wrong::Reload},
    {51, Wrong::Reload, "B"}, {52, Wrong::Reload},    {53, Wrong::Cross},
    {54, Wrong::Cross},       {55, Wrong::None},      {120, Wrong::Nothing},
    {122, Wrong::Cross},      {124, Wrong::Nothing},  {132, Wrong::Nothing},
    {149, Wrong::Nothing},    {157, Wrong::Nothing},  {170, Wrong::Nothing},
};

// The Korvane series, one row a level object (a wrong stroke there only springs the tool back).
const Row kKorvane[] = {
    {12, Wrong::Nothing, "", Road::Korvane}, {25, Wrong::Nothing, "", Road::Korvane},
    {34, Wrong::Nothing, "", Road::Korvane}, {35, Wrong::Nothing, "", Road::Korvane},
    {37, Wrong::Nothing, "", Road::Korvane}, {38, Wrong::Nothing, "", Road::Korvane},
    {42, Wrong::Nothing, "", Road::Korvane}, {43, Wrong::Nothing, "", Road::Korvane},
    {46, Wrong::Nothing, "", Road::Korvane}, {47, Wrong::Nothing, "", Road::Korvane},
    {50, Wrong::Nothing, "", Road::Korvane}, {52, Wrong::Nothing, "", Road::Korvane},
    {65, Wrong::Nothing, "", Road::Korvane}, {66, Wrong::Nothing, "", Road::Korvane},
};

// The V3 series, one row a level object.
const Row kV3[] = {
    {1, Wrong::Nothing, "", Road::V3},  {2, Wrong::Nothing, "", Road::V3},
    {3, Wrong::Nothing, "", Road::V3},  {12, Wrong::Nothing, "", Road::V3},
    {14, Wrong::Nothing, "", Road::V3}, {16, Wrong::Nothing, "", Road::V3},
    {18, Wrong::Nothing, "", Road::V3},
};

template <size_t N>
std::vector<Row> WithLosingInput(const Row (&rows)[N]) {
    std::vector<Row> out;
    for (const Row& row : rows)
        if (row.wrong != Wrong::None) out.push_back(row);
    return out;
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) { return Name(info.param); }

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlaythrough, ::testing::ValuesIn(kLevels), RowName);
INSTANTIATE_TEST_SUITE_P(Levels, LevelLosing, ::testing::ValuesIn(WithLosingInput(kLevels)),
                         RowName);
INSTANTIATE_TEST_SUITE_P(Korvane, LevelPlaythrough, ::testing::ValuesIn(kKorvane), RowName);
INSTANTIATE_TEST_SUITE_P(Korvane, LevelLosing, ::testing::ValuesIn(WithLosingInput(kKorvane)),
                         RowName);
INSTANTIATE_TEST_SUITE_P(V3, LevelPlaythrough, ::testing::ValuesIn(kV3), RowName);
INSTANTIATE_TEST_SUITE_P(V3, LevelLosing, ::testing::ValuesIn(WithLosingInput(kV3)), RowName);

}  // namespace
}  // namespace level_play
