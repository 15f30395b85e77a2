// The play scene as a player meets it: its buttons and the back key after a level that does not
// load, the level number in the top bar across Next, the tick and the cross at one size wherever
// a level parents them, the dim behind dialogs, toasts, and the level list's way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "services/ConfigController.h"
#include "shell/HintController.h"
#include "shell/LevelCommon.h"
#include "shell/LevelSelect.h"
#include "shell/ShellCoreFixture.h"
#include "ui/DialogController.h"
#include "ui/DialogOverlay.h"

namespace shellcore_test {
namespace {

// The screen box of a rectangle through its canvas's camera: {xMin, yMin, xMax, yMax}.
engine::Rect ScreenBox(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const engine::Camera* cam = engine::Canvas::EventCameraFor(rect.gameObject());
    // The extremes start far outside any screen and the wrong way round, so the first corner
    // replaces all four. Taking the minimum and maximum over every corner keeps the box right for
    // a mirrored rectangle, whose left and right corners change places.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vector3& c : corners) {
        engine::Vector2 s = engine::WorldToScreenPoint(cam, c);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    // The last two values are extents: corners at x 100 and 460 give x 100 and width 360, and a
    // caller gets the right edge as x + width.
    return {x0, y0, x1 - x0, y1 - y0};
}

class PlaySceneTest : public ShellCoreTest {
protected:
    void TearDown() override {
        // The resolution is global state that a test may have changed, so it is put back before
        // the next test starts.
        engine::Screen::Reset();
        ShellCoreTest::TearDown();
    }
    // The fixture's store level 1 (its star wins) before `table`'s other rows.
    void StartAt(int level, const std::string& table) {
        // The table has to be in place before Start, as the play scene reads it while coming up.
        root.WriteMapping(table);
        Start([level] {
            Prefs::SetCurrentLevel(level);
            Prefs::SetUnlockedLevel(level);
        });
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on to
        // its next line.
        ASSERT_TRUE(g().WaitFor("level", 8));
        g().Frames(2);
    }
    // Wins the level on screen with its own input and presses Next once the button is up; waits
    // for the next level's object unless that one is not to load.
    void WinAndNext(const std::string& answer, bool nextLoads = true) {
        // The answer must be something the level on screen accepts, which is why the tables here
        // give dev level 1 to each store level that is won by tapping Star.
        ASSERT_TRUE(g().Tap(answer)) << g().failure();
        ASSERT_TRUE(g().WaitFor("win", 5));
        g().Wait(3);
        ASSERT_TRUE(Shown("Canvas/WinScreen/BtnNext"));
        ASSERT_TRUE(g().Tap("Canvas/WinScreen/BtnNext")) << g().failure();
        // When the next level is not to load, no event will come, so a fixed wait takes the place
        // of WaitFor.
        if (nextLoads)
            ASSERT_TRUE(g().WaitFor("level", 10)) << "Next loaded nothing";
        else
            g().Wait(0.5);
        g().Frames(2);
    }
    std::string TopBar() {
        engine::GameObject* go = Find("Canvas/UI/Header/LevelNumber");
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        // A missing label gives a text that no expected value equals, so the comparison fails with
        // a readable message instead of the test crashing.
        return text ? text->text() : "<no label>";
    }
    bool DialogOn(DialogType type) {
        return DialogController::instance && DialogController::instance->IsDialogShowing(type);
    }
    // The list counts as open while a LevelMenuControl exists in the world, whatever route led
    // there.
    bool InLevelList() { return !g().world().FindObjectsOfType<LevelMenuControl>().empty(); }
};

// Store level 2 names a level object that is nowhere in the resources.
const char* kMissingSecond =
    "Store,Dev,Canvas,V3\n1,1,True,False\n2,998,True,False\n3,2,True,False\n";

TEST_F(PlaySceneTest, AfterNextOntoALevelThatDoesNotLoadEveryButtonAndTheBackKeyRespond) {
    // `act` makes the press and tells whether it was delivered; `responded` looks for the effect a
    // second later. Keeping them apart shows whether a button could not be pressed or was pressed
    // and did nothing.
    struct Case {
        const char* what;
        std::function<bool()> act;
        std::function<bool()> responded;
    } cases[] = {
        {"settings", [this] { return g().Tap("Canvas/UI/BtnSetting"); },
         [this] { return DialogOn(DialogType::Setting); }},
        {"skip", [this] { return g().Tap("Canvas/UI/BtnPass"); },
         [this] { return DialogOn(DialogType::PassLevel); }},
        {"hint", [this] { return g().Tap("Canvas/UI/BtnHint"); },
         [] {
             return ConfigController::instance &&
                    ConfigController::instance->VideoRewardType() == VideoRewardType::HINT_GAME;
         }},
        {"reload", [this] { return g().Tap("Canvas/UI/BtnReload"); },
         [this] { return g().Count("reload") == 1; }},
        {"level list", [this] { return g().Tap("Canvas/UI/BtnLevels"); },
         [this] { return InLevelList(); }},
        {"back key",
         [this] {
             // The key press has no target that could be missing, so the case reports success
             // itself and leaves the verdict to `responded`.
             g().Key("Escape");
             return true;
         },
         [this] { return InLevelList(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh scene, since the one before may have opened a dialog or left for
        // the level list.
        StartAt(1, kMissingSecond);
        WinAndNext("Star", false);
        ASSERT_TRUE(g().Logged("Cann't load level: 2 in resource file"));
        // Makes sure the scene really is without a level object, the state in which the buttons
        // are to be tried.
        ASSERT_EQ(levels().levelGameObj.get(), nullptr);
        ASSERT_TRUE(c.act()) << g().failure();
        g().Wait(1);
        EXPECT_TRUE(c.responded());
    }
}

TEST_F(PlaySceneTest, SkipFromALevelThatDoesNotLoadPlaysTheNextOneAndARestartToo) {
    StartAt(1, kMissingSecond);
    WinAndNext("Star", false);
    ASSERT_EQ(levels().levelGameObj.get(), nullptr);
    // The balance is set before the skip dialog opens, and the frames after the first tap let the
    // dialog come up before its BtnPay is looked for.
    CurrencyController::SetBalance(45);
    ASSERT_TRUE(g().Tap("Canvas/UI/BtnPass")) << g().failure();
    g().Frames(2);
    ASSERT_TRUE(g().Tap("name:BtnPay")) << g().failure();
    g().Wait(0.5);
    // The skip counts on from store level 2, although that level never loaded, and so arrives at
    // 3, whose row names dev level 2.
    EXPECT_EQ(LastLoadedStore(), 3);
    EXPECT_NE(levels().levelGameObj.get(), nullptr);

    // A restart at the level that does not load is not a trap either.
    Start([] {
        Prefs::SetCurrentLevel(2);
        Prefs::SetUnlockedLevel(2);
    });
    g().Wait(1);
    ASSERT_TRUE(g().Logged("Cann't load level: 2 in resource file"));
    ASSERT_TRUE(g().Tap("Canvas/UI/BtnLevels")) << g().failure();
    g().Wait(1);
    EXPECT_TRUE(InLevelList());
}

TEST_F(PlaySceneTest, TheTopBarShowsTheStoreLevelOnScreenAcrossNextReloadAndSkip) {
    // All three store levels share dev level 1. Star therefore wins each of them, and a label that
    // showed the dev level would stay at Lv.1 and fail.
    StartAt(1, "Store,Dev,Canvas,V3\n1,1,True,False\n2,1,True,False\n3,1,True,False\n");
    EXPECT_EQ(TopBar(), "Lv.1");
    WinAndNext("Star");
    ASSERT_EQ(LastLoadedStore(), 2);
    EXPECT_EQ(TopBar(), "Lv.2");
    ASSERT_TRUE(g().Tap("Canvas/UI/BtnReload")) << g().failure();
    g().Wait(0.5);
    // A reload keeps the store level, so the number must neither advance nor fall back.
    EXPECT_EQ(TopBar(), "Lv.2");
    CurrencyController::SetBalance(45);
    ASSERT_TRUE(g().Tap("Canvas/UI/BtnPass")) << g().failure();
    g().Frames(2);
    ASSERT_TRUE(g().Tap("name:BtnPay")) << g().failure();
    g().Wait(0.5);
    ASSERT_EQ(LastLoadedStore(), 3);
    EXPECT_EQ(TopBar(), "Lv.3");
}

TEST_F(PlaySceneTest, TickAndCrossShowAtOneSizeOnScreenWhateverTheirParent) {
    StartAt(1, "Store,Dev,Canvas,V3\n1,1,True,False\n");
    engine::GameObject* level = levels().levelGameObj.get();
    ASSERT_NE(level, nullptr);
    // The templates' own size in the play scene: 360 of the canvas's 1920 rows.
    const float want = 360.0f * static_cast<float>(engine::Screen::height()) / 1920;
    // The on-screen size must come out the same under each parent: below a scale of 0.25 the icon
    // has to be four times as large locally, and below the squashed one its width and height need
    // different corrections.
    struct Case {
        const char* parent;
        engine::Vector3 scale;
    } cases[] = {
        {"none", {1, 1, 1}},
        {"shrunk picture", {0.25f, 0.25f, 1}},
        {"grown picture", {3, 3, 1}},
        {"squashed picture", {0.5f, 2, 1}},
        {"mirrored picture", {-0.4f, 0.4f, 1}},
    };
    for (bool isWin : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(isWin ? "tick, " : "cross, ") + c.parent);
            engine::Transform* parent = nullptr;
            if (std::string(c.parent) != "none") {
                // The holder hangs under the level object, as a picture in a level would, and
                // passes its scale on to whatever is parented to it.
                engine::GameObject* holder = engine::CreateUiObject("Holder", level->transform());
                holder->transform()->SetLocalScale(c.scale);
                parent = holder->transform();
            }
            LevelCommon::levelCommon->ShowState({0, 0, 0}, isWin, parent, 0, nullptr, 0);
            // The largest the icon gets while it grows and shrinks again.
            float width = 0, height = 0;
            // The icon is animated, so one frame could catch it at any size. The largest box over
            // 100 frames is what gets compared.
            for (int frame = 0; frame < 100; ++frame) {
                g().Frames(1);
                for (auto* image : g().world().FindObjectsOfType<engine::Image>()) {
                    engine::GameObject* icon = image->gameObject();
                    // rfind with position 0 matches only at the start of the name. The bracket
                    // limits the match to names such as Tick(Clone).
                    if (icon->name.rfind(isWin ? "Tick(" : "Cross(", 0) != 0) continue;
                    engine::Rect box = ScreenBox(*icon->GetComponent<engine::RectTransform>());
                    width = std::max(width, box.width);
                    height = std::max(height, box.height);
                }
            }
            // Two per cent leaves room for the peak falling between two frames: 7.2 pixels when
            // the wanted size is 360.
            EXPECT_NEAR(width, want, want * 0.02f);
            EXPECT_NEAR(height, want, want * 0.02f);
            // Removed at once, so that an icon still under this holder is not measured in the next
            // case.
            if (parent) engine::DestroyImmediate(parent->gameObject());
        }
    }
}

TEST_F(PlaySceneTest, TheDimBehindADialogCoversTheWholeScreenAndLeavesTheDialogLive) {
    // The first entry spells out std::pair so that the bare braces after it take the same type.
    for (auto [w, h] : {std::pair{1080, 1920}, {1080, 2340}, {1440, 1920}, {720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Set before the scene starts, so that its canvas is laid out for this size from the
        // beginning.
        engine::Screen::SetResolution(w, h);
        StartAt(1, "Store,Dev,Canvas,V3\n1,1,True,False\n");
        auto overlays = g().world().FindObjectsOfType<DialogOverlay>();
        ASSERT_EQ(overlays.size(), 1u);
        engine::Image* dim = overlays[0]->overlay.get();
        ASSERT_NE(dim, nullptr);
        EXPECT_FALSE(dim->enabled());

        ASSERT_TRUE(g().Tap("Canvas/UI/BtnSetting")) << g().failure();
        g().Frames(2);
        ASSERT_TRUE(DialogOn(DialogType::Setting));
        EXPECT_TRUE(dim->enabled());
        EXPECT_EQ(dim->sprite.get(), nullptr) << "a sprite's transparent rim would leave a frame";
        engine::Rect box = ScreenBox(*dim->GetComponent<engine::RectTransform>());
        // Half a pixel is allowed for rounding at each edge: on a screen 1080 wide the dim may
        // start at 0.5 and must reach 1079.5.
        EXPECT_LE(box.x, 0.5f);
        EXPECT_LE(box.y, 0.5f);
        EXPECT_GE(box.x + box.width, w - 0.5f);
        EXPECT_GE(box.y + box.height, h - 0.5f);

        // A screen corner goes to the dim, not to the play scene's buttons below it.
        ASSERT_TRUE(g().Tap(nlohmann::json::array({3, 3}))) << g().failure();
        EXPECT_FALSE(InLevelList());
        // The dialog must have stayed open through the corner tap and lie above the dim, or its
        // close button could not be pressed.
        ASSERT_TRUE(g().Tap("name:BtnClose")) << g().failure();
        g().Wait(0.5);
        EXPECT_FALSE(DialogOn(DialogType::Setting));
        EXPECT_FALSE(dim->enabled());
    }
}

class LevelListTest : public PlaySceneTest {
protected:
    void OpenLevelList(int unlocked) {
        // `unlocked` is also the level that StartAt waits to see loaded, so it has to be one of
        // the table's three rows.
        StartAt(unlocked, "Store,Dev,Canvas,V3\n1,1,True,False\n2,1,True,False\n3,1,True,False\n");
        ASSERT_TRUE(g().Tap("Canvas/UI/BtnLevels")) << g().failure();
        g().Wait(1);
        ASSERT_TRUE(InLevelList());
    }
};

TEST_F(LevelListTest, ALockedLevelShowsItsToastOnScreen) {
    OpenLevelList(1);
    auto buttons = g().world().FindObjectsOfType<LevelButton>();
    auto locked =
        std::find_if(buttons.begin(), buttons.end(), [](LevelButton* b) { return b->level == 5; });
    // Checked before the iterator is used, as find_if returns the end when no button carries level
    // 5.
    ASSERT_NE(locked, buttons.end());
    (*locked)->LoadLevel();
    g().Frames(2);
    engine::GameObject* message = Find("name:Message");
    ASSERT_NE(message, nullptr) << "no toast banner in the game";
    // Looks at the parents as well: a banner that is active itself but sits under an inactive
    // object would not be on screen.
    EXPECT_TRUE(message->activeInHierarchy());
    EXPECT_EQ(message->GetComponent<engine::Text>()->text(), "Level Locked !");
    EXPECT_FALSE(g().Logged("[Toast] Level Locked !")) << "told to the log instead of the player";
    g().Wait(3);
    // The same object is read again after the wait, so the banner is expected to be switched off
    // and not destroyed.
    EXPECT_FALSE(message->activeInHierarchy()) << "the toast goes after its time";
}

TEST_F(LevelListTest, TheBackButtonShowsAnArrowAndItAndTheBackKeyLeaveTheList) {
    OpenLevelList(3);
    auto* icon = Find("Canvas/BtnBack/Icon")->GetComponent<engine::Image>();
    ASSERT_NE(icon->sprite.get(), nullptr);
    EXPECT_EQ(icon->sprite->name, "shell_back");
    g().Key("Escape");
    g().Wait(1);
    EXPECT_FALSE(InLevelList());
    EXPECT_NE(LevelManager::Instance.get(), nullptr) << "the back key leads to the play scene";

    // The list is opened a second time because the back key has already left it; the on-screen
    // button needs a visit of its own.
    ASSERT_TRUE(g().Tap("Canvas/UI/BtnLevels")) << g().failure();
    g().Wait(1);
    ASSERT_TRUE(InLevelList());
    ASSERT_TRUE(g().Tap("Canvas/BtnBack")) << g().failure();
    g().Wait(1);
    EXPECT_FALSE(InLevelList());
}

}  // namespace
}  // namespace shellcore_test
