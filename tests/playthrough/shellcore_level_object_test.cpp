// A level object played by its path, off the mapping table, as `zentrix --level-object PATH`
// plays it: the table off and that one object at every store level, through real input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Prefs.h"
#include "engine/app/AppOptions.h"
#include "shell/LevelManager.h"
#include "shell/MainController.h"
#include "shell/ShellCoreFixture.h"

namespace shellcore_test {
namespace {

// Not on any row of the table: tests/fixtures/shell/resources/LevelData/Level999.json.
constexpr const char* kOffTable = "LevelData/Level999";

class LevelObjectRoadTest : public ShellCoreTest {
protected:
    // The game as `zentrix --level S --level-object PATH` starts it, straight into the play scene.
    void StartAtObject(const std::string& path, int store) {
        Start();
        g().StartAtLevelObject(path, store);
    }
    const engine::GameEventRecord* LastLevel() const {
        const engine::GameEventRecord* last = nullptr;
        for (auto& e : game->events())
            if (e.name == "level") last = &e;
        return last;
    }
    std::string LastPath() const {
        const engine::GameEventRecord* e = LastLevel();
        return e ? e->fields.value("path", std::string()) : std::string();
    }
};

TEST_F(LevelObjectRoadTest, TheObjectIsShownByItsPathAtTheNamedStoreLevel) {
    struct Case {
        const char* path;
        int store;
        bool canvas;
        int dev;  // -1: not fixed by the object (a canvas level keeps the table's number)
        const char* shown;
    };
    const std::vector<Case> cases = {
        {kOffTable, 5, true, -1, "Level999(Clone)"},
        // A row's object at another row's store level: the table is not read for the object.
        {"LevelData/Level2", 1, true, -1, "Level2(Clone)"},
        // World-space by its IsWorldSpaceInstance, with that component's level as the dev level.
        {"LevelDataNew/Level1", 3, false, 1, "KorvaneLevel1(Clone)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at store level " + std::to_string(c.store));
        StartAtObject(c.path, c.store);
        ASSERT_TRUE(g().WaitFor("level"));
        const engine::GameEventRecord& e = *LastLevel();
        EXPECT_EQ(e.fields["store"], c.store);
        EXPECT_EQ(e.fields["path"], c.path);
        EXPECT_EQ(e.fields["canvas"], c.canvas);
        if (c.dev >= 0) {
            EXPECT_EQ(e.fields["dev"], c.dev);
        }
        EXPECT_FALSE(levels().isUseCSV);
        ASSERT_NE(levels().levelGameObj.get(), nullptr);
        EXPECT_EQ(levels().levelGameObj->name, c.shown);
        EXPECT_EQ(levels().levelGameObj->transform()->parent(),
                  c.canvas ? main().levelHolderCanvas.get() : main().levelHolderNotCanvas.get());
        EXPECT_EQ(Prefs::currentLevel(), c.store);
        EXPECT_EQ(Prefs::unlockedLevel(), c.store);
    }
}

TEST_F(LevelObjectRoadTest, EveryReloadKeepsTheObjectAndATapWinsIt) {
    struct Reload {
        const char* name;
        std::function<bool()> act;
    };
    const std::vector<Reload> reloads = {
        {"lose and reload", [this] { return g().Tap("name:Fail"); }},
        {"the reload button", [this] { return g().Tap("name:BtnReload"); }},
        {"the wrong-answer relay", [this] { return levels().LoadLevelCurrentTemp(), true; }},
        {"a retry", [this] { return levels().LoadCurrentLevel(true), true; }},
    };
    StartAtObject(kOffTable, 5);
    ASSERT_TRUE(g().WaitFor("level"));
    for (const Reload& r : reloads) {
        SCOPED_TRACE(r.name);
        const int reloadsBefore = g().Count("reload");
        ASSERT_TRUE(r.act()) << g().failure();
        ASSERT_TRUE(g().WaitFor("level", 5));
        EXPECT_EQ(g().Count("reload"), reloadsBefore + 1);
        EXPECT_EQ(LastPath(), kOffTable);
        EXPECT_EQ(LastLevel()->fields["store"], 5);
        EXPECT_EQ(levels().levelGameObj->name, "Level999(Clone)");
        g().Wait(0.5);  // the reload button's sound and dialogs settle
    }

    ASSERT_TRUE(g().Tap("name:Star")) << g().failure();
    ASSERT_TRUE(g().WaitFor("win"));
    g().Wait(2.6);
    EXPECT_EQ(Prefs::currentLevel(), 6);
    ASSERT_TRUE(Shown("name:BtnNext"));
    ASSERT_TRUE(g().Tap("name:BtnNext")) << g().failure();
    ASSERT_TRUE(g().WaitFor("level"));
    // The next store level of the development road is the same object again.
    EXPECT_EQ(LastLevel()->fields["store"], 6);
    EXPECT_EQ(LastPath(), kOffTable);
}

TEST_F(LevelObjectRoadTest, AMissingPathIsLoggedAndTheGameGoesOnWithoutALevel) {
    for (const char* path : {"LevelData/Level9999", "LevelMapping", "NoFolder/Level1"}) {
        SCOPED_TRACE(path);
        StartAtObject(path, 4);
        g().Wait(1);
        EXPECT_TRUE(g().Logged(std::string("Cann't load level: ") + path + " in resource file"));
        EXPECT_EQ(g().Count("level"), 0);
        EXPECT_EQ(levels().levelGameObj.get(), nullptr);
        // A retry finds nothing either, and says so.
        levels().LoadCurrentLevel(true);
        g().Wait(0.5);
        EXPECT_TRUE(g().Logged("Cann't load level: 4 in resource file"));
        EXPECT_EQ(g().Count("level"), 0);
        EXPECT_TRUE(Shown("name:BtnReload")) << "the play scene is still up";
    }
}

TEST_F(LevelObjectRoadTest, TheStoreLevelOfARunThatNamesOnlyTheObjectIsTheFirst) {
    engine::SetStartupValues({{"level-object", kOffTable}});
    Start([] {
        Prefs::SetCurrentLevel(30);
        Prefs::SetUnlockedLevel(30);
    });
    ASSERT_TRUE(g().WaitFor("level"));
    EXPECT_EQ(LastLevel()->fields["store"], 1);
    EXPECT_EQ(LastPath(), kOffTable);
    EXPECT_EQ(Prefs::currentLevel(), 1);
    EXPECT_EQ(Prefs::unlockedLevel(), 30) << "the player's progress stays unlocked";
}

TEST_F(LevelObjectRoadTest, AfterwardsAPlainStartPlaysTheTableAgain) {
    StartAtObject(kOffTable, 1);
    ASSERT_TRUE(g().WaitFor("level"));
    ASSERT_EQ(LastPath(), kOffTable);
    Start();
    ASSERT_TRUE(g().WaitFor("level"));
    EXPECT_EQ(LastPath(), "LevelData/Level1");
    EXPECT_TRUE(levels().isUseCSV);
}

}  // namespace
}  // namespace shellcore_test
