// The end-of-level interface every level calls: the tick and cross with their timings, the
// once-per-object endings, the input block, the keypad handlers, the accelerometer tests,
// progress after a win and the world-space camera size.
#include <gtest/gtest.h>

#include "base/CUtils.h"
#include "base/Prefs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "shell/GameManager.h"
#include "shell/LevelCommon.h"
#include "shell/LevelEndedDisplay.h"
#include "shell/LevelTexts.h"
#include "shell/ShellCoreFixture.h"
#include "shell/ShellDialogs.h"

namespace shellcore_test {
namespace {

// Rows sit on and beside each limit: 0.81 passes where 0.8 fails. TiltLeft has an outer limit too,
// at -1, while TiltRight still holds at 1.2. A value outside the enum matches nothing.
TEST(Accelerometer, StatesUseExclusiveBounds) {
    using E = EnumAccention;
    struct Case {
        E state;
        engine::Vector3 a;
        bool expected;
    } cases[] = {
        {E::TiltLeft, {-1.0f, 0, 0}, false},      {E::TiltLeft, {-0.9f, 0, 0}, true},
        {E::TiltLeft, {-0.8f, 0, 0}, false},      {E::TiltLeft, {-0.9f, 0.5f, 0}, false},
        {E::TiltLeft, {-0.9f, 0, -0.49f}, true},  {E::TiltRight, {1.2f, 0, 0}, true},
        {E::TiltRight, {0.8f, 0, 0}, false},      {E::TiltRight, {0.9f, 0, 0.5f}, false},
        {E::FaceDown, {0, 0, 0.81f}, true},       {E::FaceDown, {0, 0, 0.8f}, false},
        {E::TurnedFaceDown, {0, 0.81f, 0}, true}, {E::TurnedFaceDown, {0, 0.8f, 0}, false},
        {E::TurnedFaceUp, {0, -0.4f, 0}, false},  {E::TurnedFaceUp, {0, -0.41f, 0}, true},
        {static_cast<E>(9), {0, -1, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelCommon::CheckAccention(c.state, c.a), c.expected)
            << static_cast<int>(c.state) << " at " << c.a.x << "," << c.a.y << "," << c.a.z;
    // Vector and distance are the same in both calls, so the flag alone turns the answer round.
    EXPECT_TRUE(LevelCommon::CheckDistanceAccention({0, 0, 2}, 3, true));
    EXPECT_FALSE(LevelCommon::CheckDistanceAccention({0, 0, 2}, 3, false));
}

// Each test begins with level 3 loaded and both progress values at 3, so a win here is a win at
// the frontier.
class EndLevelTest : public ShellCoreTest {
protected:
    void SetUp() override {
        ShellCoreTest::SetUp();
        Start([] {
            Prefs::SetCurrentLevel(3);
            Prefs::SetUnlockedLevel(3);
        });
        EXPECT_TRUE(g().WaitFor("level"));
    }
    // Dereferences a static pointer without a check, so call it only once a level is up.
    LevelCommon& common() { return *LevelCommon::levelCommon; }
    // Counts objects by exact name, and only those active in the hierarchy. Zero can therefore
    // mean hidden as well as destroyed.
    int Icons(const std::string& name) {
        int n = 0;
        for (auto* t : engine::World::Current().FindObjectsOfType<engine::Transform>())
            if (t->gameObject()->name == name && t->gameObject()->activeInHierarchy()) ++n;
        return n;
    }
    double Now() const { return engine::Time::timeAsDouble(); }
};

// The callback is due 2.4 s after the call: 0.5 s of delay, about 1.4 s for the tick to grow and
// shrink, then the other 0.5 s. The waits stop at 0.45, 0.55, 1.95 and 2.55 s, just beside those
// moments.
TEST_F(EndLevelTest, TickShowsAfterTheDelayAndTheCallbackFollowsTheShrink) {
    const double t0 = Now();
    // Game time is not negative here, so -1 means the callback has not run.
    double calledAt = -1;
    common().ShowState(
        {0, 0, 0}, true, nullptr, 0.5f, [&] { calledAt = Now(); }, 0.5f);
    g().Wait(0.45);
    EXPECT_EQ(Icons("Tick(Clone)"), 0);
    g().Wait(0.1);
    EXPECT_EQ(Icons("Tick(Clone)"), 1);
    g().Wait(1.4);
    EXPECT_EQ(Icons("Tick(Clone)"), 0);
    // The tick is already gone at 1.95 s, but the closing delay is still running.
    EXPECT_LT(calledAt, 0);
    g().Wait(0.6);
    EXPECT_NEAR(calledAt - t0, 2.4, 0.05);
    EXPECT_FALSE(g().Saw("lose"));
}

// With no delay and no callback the cross is up within two frames, and the lose event comes with
// it rather than after it. Input stays open because a wrong answer lets the player try again.
TEST_F(EndLevelTest, CrossShowsForItsTimeAndLeavesInputOpen) {
    common().ShowState({0, 0, 0}, false, nullptr, 0, nullptr, 0);
    g().Frames(2);
    EXPECT_EQ(Icons("Cross(Clone)"), 1);
    EXPECT_TRUE(g().Saw("lose"));
    EXPECT_FALSE(Shown("name:BlockUI"));
    g().Wait(1.45);
    EXPECT_EQ(Icons("Cross(Clone)"), 0);
    EXPECT_FALSE(g().Saw("win"));
}

// Repeating a call on the same component must add neither a second icon nor a second event. The
// last count also shows that losing and reloading raises no further win.
TEST_F(EndLevelTest, WinActsOncePerLevelObjectAndLoseAndReloadHasItsOwnFlag) {
    auto* ended = levels().levelGameObj->GetComponent<LevelEndedDisplay>();
    ASSERT_NE(ended, nullptr);
    ended->Win(static_cast<engine::Transform*>(nullptr));
    ended->Win(static_cast<engine::Transform*>(nullptr));
    EXPECT_TRUE(Shown("name:BlockUI"));
    g().Frames(2);
    EXPECT_EQ(Icons("Tick(Clone)"), 1);
    g().Wait(1.5);
    EXPECT_EQ(g().Count("win"), 1);
    // The lose has a flag of its own: the win did not spend it. (Both pending at once, the
    // reload would end the load and take the pending win with it.)
    ended->LoseAndReload(static_cast<engine::Transform*>(nullptr));
    ended->LoseAndReload(static_cast<engine::Transform*>(nullptr));
    g().Frames(2);
    EXPECT_EQ(Icons("Cross(Clone)"), 1);
    g().Wait(1.5);
    EXPECT_EQ(g().Count("reload"), 1);
    EXPECT_EQ(g().Count("win"), 1);
}

TEST_F(EndLevelTest, BlockRaisesTheCatcherAndEveryLoadLiftsIt) {
    // Keeps the order of the switches as well as their number: one off from the block, then one on
    // from the load.
    std::vector<bool> dragSwitches;
    testing_support::FakeDraggables items;
    items.set = [&](bool on) { dragSwitches.push_back(on); };
    GameManager::draggables.Set(&items);
    GameManager::Instance->BlockUI();
    EXPECT_TRUE(Shown("name:BlockUI"));
    EXPECT_TRUE(GameManager::Instance->blockUIImage->raycastTarget);
    levels().LoadCurrentLevel(true);
    ASSERT_TRUE(g().WaitFor("level"));
    EXPECT_FALSE(Shown("name:BlockUI"));
    EXPECT_EQ(dragSwitches, (std::vector<bool>{false, true}));
}

// The handlers choose their action by the name of the button object, so press makes one with the
// wanted name, calls the handler and reads the text back at once.
TEST_F(EndLevelTest, KeypadHandlersByButtonName) {
    engine::GameObject* field = engine::CreateUiObject("Field", main().levelHolderCanvas.get());
    auto* text = field->AddComponent<engine::Text>();
    auto press = [&](const std::string& name, bool upDown, const std::string& start,
                     const std::string& win) {
        engine::GameObject* button = engine::CreateUiObject(name, field->transform());
        text->SetText(start);
        if (upDown)
            common().UpDownNumber(text, win, button);
        else
            common().ChangeText(text, win, button);
        engine::Destroy(button);
        return text->text();
    };
    // Counting down stops at zero.
    EXPECT_EQ(press("Down", true, "0", "5"), "0");
    EXPECT_EQ(press("Down", true, "3", "5"), "2");
    // Counting up goes on past one digit and past the answer, which is 5.
    EXPECT_EQ(press("Up", true, "9", "5"), "10");
    EXPECT_EQ(press("Clear", true, "9", "5"), "0");
    // A name the up-down handler does not know leaves the text alone.
    EXPECT_EQ(press("7", true, "9", "5"), "9");
    // Clear empties the field here, whereas the up-down handler sets it to "0".
    EXPECT_EQ(press("Clear", false, "123", "5"), "");
    // The answer is compared as text: "05" loses against "5" although the numbers are equal.
    EXPECT_EQ(press("OK", false, "05", "5"), "05");
    g().Wait(1.5);
    EXPECT_TRUE(g().Saw("lose"));
    EXPECT_FALSE(g().Saw("win"));
    EXPECT_FALSE(Shown("name:BlockUI"));
    // The right answer raises the block at once, while the win event itself follows later.
    EXPECT_EQ(press("OK", false, "5", "5"), "5");
    EXPECT_TRUE(Shown("name:BlockUI"));
    ASSERT_TRUE(g().WaitFor("win", 2.5));
}

// A header at height 500 puts the title at 480, which is 20 units below it.
TEST_F(EndLevelTest, TitleLinesUpUnderTheHeader) {
    common().header->SetAnchoredPosition({0, 500});
    engine::GameObject* title = engine::CreateUiObject("Title", main().levelHolderCanvas.get());
    common().MatchTitlePosWithHeader(engine::RectOf(title));
    EXPECT_EQ(engine::RectOf(title)->anchoredPosition(), engine::Vector2(0, 480));
}

// Only a win at the frontier moves the unlocked level: 10 of 10 gives 11 and 11, but 4 of 30 gives
// 5 and 30. On the last level, 219, the current level stays and the unlocked one goes to 220,
// which marks the game as finished; a further win changes nothing.
TEST_F(EndLevelTest, CheckUnLockMovesTheFrontierAndStopsAtTheEnd) {
    struct Case {
        int current, unlocked, wantCurrent, wantUnlocked;
    } cases[] = {{219, 219, 219, 220}, {10, 10, 11, 11}, {4, 30, 5, 30}, {219, 220, 219, 220}};
    for (const Case& c : cases) {
        Prefs::SetCurrentLevel(c.current);
        Prefs::SetUnlockedLevel(c.unlocked);
        // Both flags are raised before each case so that their reset can be seen.
        CUtils::SetSendStartLevel(true);
        levels().isShowHint = true;
        levels().CheckUnLock();
        EXPECT_EQ(Prefs::currentLevel(), c.wantCurrent) << c.current;
        EXPECT_EQ(Prefs::unlockedLevel(), c.wantUnlocked) << c.current;
        EXPECT_FALSE(CUtils::GetSendStartLevel());
        EXPECT_FALSE(levels().isShowHint);
    }
}

TEST_F(EndLevelTest, WorldSpaceCameraSizeByScreenClass) {
    engine::GameObject* go = engine::GameObject::Create("Sizer");
    auto* sizer = go->AddComponent<IsWorldSpaceInstance>();
    const float aspect = 9.0f / 16;
    for (int ratio = 0; ratio <= 5; ++ratio) {
        const bool tall = ratio == ShellDialogs::RatioIphoneX || ratio == ShellDialogs::RatioOthers;
        EXPECT_FLOAT_EQ(sizer->CameraSize(ratio, aspect), tall ? 7.0f : 5.8f) << ratio;
    }
    auto* bg = go->AddComponent<engine::SpriteRenderer>();
    bg->sprite = engine::AssetDatabase::Instance().GetSprite("shell_bar");
    ASSERT_TRUE(bg->sprite);
    sizer->rendererBg = bg;
    // The camera size is half the visible height. The sprite's width in units plus one unit of
    // margin, divided by the aspect, gives that height: a sprite 6 units wide would give 7 /
    // 0.5625 / 2, about 6.22.
    const float fitted = (bg->sprite->width() / bg->sprite->pixelsPerUnit + 1) / aspect * 0.5f;
    // Once a background is set, ratios 2, 3 and 5 take the fitted size and the rest keep 5.8.
    const float want[] = {5.8f, 5.8f, fitted, fitted, 5.8f, fitted};
    for (int ratio = 0; ratio <= 5; ++ratio)
        EXPECT_FLOAT_EQ(sizer->CameraSize(ratio, aspect), want[ratio]) << ratio;
    sizer->autoSizeCam = false;
    EXPECT_FLOAT_EQ(sizer->CameraSize(ShellDialogs::Ratio916, aspect), 5.8f);
}

}  // namespace
}  // namespace shellcore_test
