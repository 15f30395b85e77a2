// The level-mapping table: how rows and fields read, where bad rows leave the rest, lookups out
// of range, and the resource path each flag combination picks.
#include <gtest/gtest.h>

#include <string>

#include <set>
#include "engine/core/Log.h"

#include "base/CUtils.h"
#include "base/LevelMapping.h"
#include "base/Prefs.h"
#include "shell/LevelManager.h"
#include "shell/ShellCoreFixture.h"

namespace shellcore_test {
namespace {

// Store level r gets dev level 100 + r with both flags False, so a lookup that lands on the wrong
// row shows in the number it returns. Only row 5 can be swapped for other text; by default it
// reads dev level 12 on the canvas. No line feed follows the last row, so a test that wants one
// adds it.
std::string Table(int rows, const std::string& row5 = "5,12,true,false") {
    std::string t = "Store,Dev,Canvas,V3\n";
    for (int r = 1; r <= rows; ++r) {
        if (r > 1) t += "\n";
        t += r == 5 ? row5 : std::to_string(r) + "," + std::to_string(100 + r) + ",False,False";
    }
    return t;
}

TEST(LevelMappingTable, FieldsReadWithCaseAndWhiteSpaceAndCarriageReturns) {
    // A row's position decides its store level, not its first field: the row starting with x still
    // serves store level 5. Spaces, letter case, a sign and surplus fields are accepted, while a
    // bad row, the empty one included, reads as dev level 0 with both flags false.
    struct Case {
        const char* row5;
        bool good;
        int dev;
        bool canvas;
        bool v3;
    } cases[] = {
        {"5,12,true,false", true, 12, true, false},
        {"x, 12 , TRUE ,False\r", true, 12, true, false},
        {"5,-3,False,tRuE", true, -3, false, true},
        {"5,+7,false,false,extra,fields", true, 7, false, false},
        {"5,12,yes,false", false, 0, false, false},
        {"5,12.5,true,false", false, 0, false, false},
        {"5,12,true", false, 0, false, false},
        {"5", false, 0, false, false},
        {"", false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row5);
        engine::LogCapture log;
        LevelMapping::ReadTable(Table(7, c.row5));
        // Checks both ways: the text must be logged for a bad row and absent for a good one.
        EXPECT_EQ(log.Contains("asdasd"), !c.good);
        EXPECT_EQ(LevelMapping::GetCorrespondLevelDev(5), c.dev);
        EXPECT_EQ(LevelMapping::GetCorrespondIsCanvas(5), c.canvas);
        EXPECT_EQ(LevelMapping::GetCorrespondIsLevelV3(5), c.v3);
        // The rows after a bad one keep their own store levels.
        EXPECT_EQ(LevelMapping::GetCorrespondLevelDev(6), 106);
        // 107 is 100 + 7. Had the bad row 5 been dropped, the later rows would have moved up and
        // store level 6 would read 107.
        EXPECT_EQ(LevelMapping::GetCorrespondLevelDev(7), 107);
    }
}

TEST(LevelMappingTable, ABadRowNamesItsLineAndItsFirstBadField) {
    engine::LogCapture log;
    LevelMapping::ReadTable(Table(7, "5,12,TRUE,nope"));
    EXPECT_TRUE(log.Contains("asdasd"));
    EXPECT_TRUE(log.Contains(
        "level mapping line 6: store level 5 did not read: V3 flag 'nope' is not true or false"));
    EXPECT_EQ(LevelMapping::WhyNoLevel(4), "") << "a good row has nothing to say";
}

TEST(LevelMappingTable, RowsPastTheLastStoreLevelAndAFinalLineFeed) {
    {
        engine::LogCapture log;
        // The final line feed leaves an empty piece as row 231. Only 219 rows are kept, so that
        // piece lies past the end and is not reported as a bad row.
        LevelMapping::ReadTable(Table(230) + "\n");
        EXPECT_EQ(LevelMapping::levelMapping.size(), 219u);
        EXPECT_EQ(LevelMapping::GetCorrespondLevelDev(219), 319);
        EXPECT_FALSE(log.Contains("asdasd"));
    }
    {
        // Three rows and a final line feed: the empty last piece is row 4, a bad row.
        engine::LogCapture log;
        LevelMapping::ReadTable(Table(3) + "\n");
        EXPECT_TRUE(log.Contains("asdasd"));
        // The bad row keeps an entry of its own, so the size is 4 and not 3.
        EXPECT_EQ(LevelMapping::levelMapping.size(), 4u);
        EXPECT_EQ(LevelMapping::GetCorrespondLevelDev(3), 103);
        EXPECT_EQ(LevelMapping::GetCorrespondLevelDev(4), 0);
    }
}

TEST(LevelMappingTable, LookupsOutsideTheProgressionReadStoreLevelOne) {
    LevelMapping::ReadTable(Table(10));
    // Store levels run from 1 to 219; a number on either side of that range reads row 1, which
    // holds 101.
    for (int store : {0, -4, 220, 300})
        EXPECT_EQ(LevelMapping::GetCorrespondLevelDev(store), 101) << store;
    // A store level the table never reached has no level.
    EXPECT_EQ(LevelMapping::GetCorrespondLevelDev(50), 0);
    // With the table emptied, even store level 1 gives 0.
    LevelMapping::Clear();
    EXPECT_EQ(LevelMapping::GetCorrespondLevelDev(1), 0);
}

TEST(LevelMappingTable, TheShippedTableUsesDistinctKnownLevelsOfEverySeriesEarly) {
    auto text = CUtils::ReadFileContent("LevelMapping");
    ASSERT_TRUE(text);
    engine::LogCapture log;
    LevelMapping::ReadTable(*text);
    EXPECT_FALSE(log.Contains("asdasd"));
    ASSERT_EQ(LevelMapping::levelMapping.size(), 219u);
    // Keyed by series and dev level together, as the same dev number may appear once in each
    // series.
    std::set<std::pair<int, int>> seen;
    // 0 stands for a series not met yet, which works because store levels start at 1.
    int firstOf[3] = {0, 0, 0};
    for (int store = 1; store <= 219; ++store) {
        int dev = LevelMapping::GetCorrespondLevelDev(store);
        bool canvas = LevelMapping::GetCorrespondIsCanvas(store);
        bool v3 = LevelMapping::GetCorrespondIsLevelV3(store);
        // V3 is asked before canvas, the order LevelResourcePath follows in the test below, so a
        // row with both flags set counts as V3.
        int series = v3 ? 1 : canvas ? 0 : 2;
        EXPECT_TRUE(seen.insert({series, dev}).second) << "store " << store << " repeats a level";
        if (!firstOf[series]) firstOf[series] = store;
        if (series == 0) {
            EXPECT_TRUE(dev >= 1 && dev <= 170 && dev != 86 && dev != 87 && dev != 129 &&
                        dev != 143 && dev != 154);
        } else if (series == 1) {
            EXPECT_TRUE(dev >= 1 && dev <= 20);
        } else {
            EXPECT_TRUE(dev >= 1 && dev <= 66 && dev != 14 && dev != 45 && dev != 49) << dev;
        }
    }
    // The lower bound catches a series that never appears, since its entry is still 0.
    for (int s = 0; s < 3; ++s) EXPECT_TRUE(firstOf[s] >= 1 && firstOf[s] <= 10) << s;
}

class LevelPathTest : public ShellCoreTest {};

TEST_F(LevelPathTest, ResourcePathFollowsSpecialThenV3ThenCanvas) {
    Start();
    ASSERT_TRUE(g().WaitFor("level"));
    struct Case {
        bool special, v3, canvas;
        const char* path;
    } cases[] = {
        {true, true, true, "LevelDataSpecial/Level"}, {false, true, true, "LevelNewV3/Level"},
        {false, true, false, "LevelNewV3/Level"},     {false, false, true, "LevelData/Level"},
        {false, false, false, "LevelDataNew/Level"},
    };
    for (const Case& c : cases) {
        LevelManager::isPlayLevelSPecial = c.special;
        levels().isLevelV3 = c.v3;
        levels().isCanvasLevel = c.canvas;
        EXPECT_EQ(levels().LevelResourcePath(), c.path);
    }
    // The flag is static and would outlive this test. A failed EXPECT does not leave the function,
    // so the reset is reached even after a mismatch.
    LevelManager::isPlayLevelSPecial = false;
}

TEST_F(LevelPathTest, AStoreLevelBehindABadRowLoadsItsOwnLevelAndTheBadOneReportsAlone) {
    // Row 2 is broken; store level 3 must still find dev level 2 of the first series.
    root.WriteMapping("h\n1,1,True,False\n2,oops,False,False\n3,2,True,False\n");
    Start([] {
        Prefs::SetCurrentLevel(2);
        Prefs::SetUnlockedLevel(3);
    });
    // No level is going to load, so there is no event to wait for and a fixed time has to do.
    g().Wait(0.2);
    EXPECT_TRUE(g().Logged("Cann't load level: 2 in resource file"));
    EXPECT_EQ(LastLoadedStore(), 0);
    Prefs::SetCurrentLevel(3);
    levels().LoadCurrentLevel(false);
    ASSERT_TRUE(g().WaitFor("level"));
    EXPECT_EQ(LastLoadedStore(), 3);
    // Row 3 holds dev level 2, hence Level2. If the broken row had been dropped, store level 3
    // would have no row at all.
    EXPECT_EQ(levels().levelGameObj->name, "Level2(Clone)");
}

struct UnloadableRow {
    // Becomes the end of the test's name, so it must be unique and hold no spaces or punctuation.
    const char* name;
    const char* table;
    int store;
    const char* why;
};

// One table a case: a fresh fixture root each, as the play scene reads the table once a root.
class UnloadableRowTest : public ShellCoreTest,
                          public ::testing::WithParamInterface<UnloadableRow> {};

TEST_P(UnloadableRowTest, TheLoadSaysTheTableLineAndWhy) {
    const UnloadableRow c = GetParam();
    root.WriteMapping(c.table);
    Start([store = c.store] {
        Prefs::SetCurrentLevel(store);
        Prefs::SetUnlockedLevel(store);
    });
    g().Wait(0.2);
    EXPECT_TRUE(g().Logged("Cann't load level: " + std::to_string(c.store) + " in resource file"));
    EXPECT_TRUE(g().Logged(c.why));
    EXPECT_EQ(LastLoadedStore(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnloadableRowTest,
    ::testing::Values(
        UnloadableRow{"EmptyTable", "", 1,
                      "level mapping: the table has no row for store level 1 (it has 0 rows)"},
        UnloadableRow{"PastTheLastRow", "h\n1,1,True,False", 2,
                      "level mapping: the table has no row for store level 2 (it has 1 rows)"},
        UnloadableRow{"DevLevelZero", "h\n1,0,True,False", 1,
                      "level mapping line 2: store level 1 has dev level 0, which names no level"},
        UnloadableRow{"NegativeDevLevel", "h\n1,1,True,False\n2,-7,False,False", 2,
                      "level mapping line 3: store level 2 has dev level -7, which names no level"},
        UnloadableRow{"DevLevelNotANumber", "h\n1,1,True,False\n2,oops,False,False", 2,
                      "level mapping line 3: store level 2 did not read: dev level 'oops' is not "
                      "a whole number"},
        UnloadableRow{"CanvasFlagNotABool", "h\n1,1,maybe,False", 1,
                      "level mapping line 2: store level 1 did not read: canvas flag 'maybe' is "
                      "not true or false"},
        UnloadableRow{"TooFewFields", "h\n1,1,True", 1,
                      "level mapping line 2: store level 1 did not read: it has 3 fields"},
        UnloadableRow{"NoSuchLevelObject", "h\n1,998,True,False", 1,
                      "level mapping: store level 1 has dev level 998, but LevelData/Level998 "
                      "does not load"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPathTest, OutOfRangeStoreLevelsGoToTheLevelSelect) {
    // The two numbers just outside 1 to 219. A table lookup would answer them with store level 1,
    // but LoadLevel refuses them and changes the scene.
    for (int store : {0, 220}) {
        SCOPED_TRACE(store);
        // Started anew for each number, because the one before has left the play scene.
        Start();
        ASSERT_TRUE(g().WaitFor("level"));
        levels().LoadLevel(store, false);
        ASSERT_TRUE(g().WaitFor("scene"));
        EXPECT_TRUE(g().Logged("Invalid level index: " + std::to_string(store)));
        EXPECT_EQ(g().world().GetActiveScene().buildIndex, 2);
    }
}

}  // namespace
}  // namespace shellcore_test
