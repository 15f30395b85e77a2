// The road that makes the game start, played through real input: the loading scene, the play
// scene with the stored level's object, a win, Next, and progress that outlives the process.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Prefs.h"
#include "engine/core/Paths.h"
#include "engine/store/KeyValueStore.h"
#include "shell/ShellCoreFixture.h"

namespace shellcore_test {
namespace {

class RoadTest : public ShellCoreTest {};

TEST_F(RoadTest, LoadingBarThenPlaySceneWithTheStoredLevel) {
    Start(
        [] {
            Prefs::SetCurrentLevel(3);
            Prefs::SetUnlockedLevel(3);
        },
        /*skipLoading=*/false);
    ASSERT_TRUE(g().WaitFor("level", 8));
    const auto& events = g().events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0].name, "scene");
    EXPECT_EQ(events[0].fields["name"], "Loading");
    // The bar runs its 5 s before the play scene is asked for.
    double playScene = TimeOf("scene", 1);
    EXPECT_GE(playScene, 5.0);
    auto level =
        std::find_if(events.begin(), events.end(), [](auto& e) { return e.name == "level"; });
    EXPECT_EQ(level->fields["store"], 3);
    EXPECT_EQ(level->fields["dev"], 2);
    EXPECT_EQ(level->fields["path"], "LevelData/Level2");
    EXPECT_EQ(level->fields["canvas"], true);
    EXPECT_TRUE(Find("Level2(Clone)") || levels().levelGameObj);
    EXPECT_EQ(levels().levelGameObj->transform()->parent(), main().levelHolderCanvas.get());
}

TEST_F(RoadTest, WinShowsTickThenConfettiThenNextWhichLoadsTheNextStoreLevel) {
    Start([] {
        Prefs::SetCurrentLevel(3);
        Prefs::SetUnlockedLevel(3);
    });
    ASSERT_TRUE(g().WaitFor("level"));
    ASSERT_TRUE(g().Tap("name:Star")) << g().failure();
    g().Frames(2);
    EXPECT_TRUE(Find("name:Tick(Clone)")) << "the tick grows at once";
    EXPECT_FALSE(Shown("name:BtnNext"));
    ASSERT_TRUE(g().WaitFor("win"));
    EXPECT_FALSE(Find("name:Tick(Clone)"));
    g().Wait(1.9);
    EXPECT_FALSE(Shown("name:Confetti"));
    g().Wait(0.2);
    EXPECT_TRUE(Shown("name:Confetti"));
    EXPECT_EQ(Prefs::currentLevel(), 4);
    EXPECT_EQ(Prefs::unlockedLevel(), 4);
    EXPECT_FALSE(Shown("name:BtnNext"));
    g().Wait(0.55);
    ASSERT_TRUE(Shown("name:BtnNext"));
    // Store level 3 earns the first collection picture; its screen covers Next until closed.
    ASSERT_TRUE(Shown("name:CollectionDialog(Clone)"));
    ASSERT_TRUE(g().Tap("name:BtnClose")) << g().failure();
    g().Wait(0.7);
    EXPECT_FALSE(Find("name:CollectionDialog(Clone)"));
    EXPECT_EQ(Prefs::CurrentIdPictureCollection(), 1);
    ASSERT_TRUE(g().Tap("name:BtnNext")) << g().failure();
    ASSERT_TRUE(g().WaitFor("level"));
    EXPECT_EQ(LastLoadedStore(), 4);
    EXPECT_EQ(levels().levelGameObj->name, "Level3(Clone)");
    EXPECT_FALSE(Shown("name:Confetti"));
    EXPECT_FALSE(Shown("name:BtnNext"));
}

TEST_F(RoadTest, StoredProgressSurvivesARestart) {
    const fs::path saved = root.dir() / "saved-settings.db";
    Start([] {
        Prefs::SetCurrentLevel(3);
        Prefs::SetUnlockedLevel(3);
    });
    ASSERT_TRUE(g().WaitFor("level"));
    ASSERT_TRUE(g().Tap("name:Star"));
    ASSERT_TRUE(g().WaitFor("win"));
    g().Wait(2.6);
    ASSERT_EQ(Prefs::currentLevel(), 4);
    // Closing the store is what the end of the process does to the file.
    engine::KeyValueStore::ResetShared(":memory:");
    fs::copy_file(g().dataFolder() / "settings.db", saved);
    game.reset();

    ResetStatics();
    Start([saved] {
        fs::copy_file(saved, engine::DataFolder() / "restarted.db");
        engine::KeyValueStore::ResetShared(engine::DataFolder() / "restarted.db");
    });
    ASSERT_TRUE(g().WaitFor("level"));
    EXPECT_EQ(LastLoadedStore(), 4);
    EXPECT_EQ(Prefs::currentLevel(), 4);
    EXPECT_EQ(Prefs::unlockedLevel(), 4);
}

}  // namespace
}  // namespace shellcore_test
