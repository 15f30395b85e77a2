// The microphone test, the flashlight, the screamer under the sea and the cats behind the fence,
// played with real touches on the real game.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Selectors.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/Level37/GamePlay.h"
#include "levels/Level38/GamePlay.h"
#include "levels/Level47/GamePlay.h"
#include "levels/Level54/Cats.h"
#include "levels/Level54/GamePlay.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"
#include "toolkit/MObject.h"
#include "toolkit/MoveTrigger.h"

namespace level_play {
namespace {

using nlohmann::json;

// The screen pixel a selector's object sits on, as a selector of its own.
// ---------------------------------------------------------------------------------------------
// Level37: Start fills the bar in 3 s; the first OK only brings the prompt back.

class Level37Test : public LevelPlayTest {
protected:
    // Start, then the bar runs full and OK appears.
    void Listen() {
        ASSERT_TRUE(g().Tap("BtnStart")) << g().failure();
        EXPECT_TRUE(Shown("LoadBar"));
        EXPECT_FALSE(Shown("Prompt"));
        EXPECT_FALSE(Shown("BtnStart"));
        EXPECT_FALSE(Shown("BtnOK")) << "OK waits for the bar";
        g().Wait(3.2);
        EXPECT_FALSE(Shown("LoadBar"));
        ASSERT_TRUE(Shown("BtnOK"));
    }
};

TEST_F(Level37Test, FirstOkBringsThePromptBackAndTheSecondOkWins) {
    StartLevel(37);
    Listen();
    ASSERT_TRUE(g().Tap("BtnOK"));
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 0) << "the first test is never the answer";
    EXPECT_EQ(g().Count("lose"), 0) << "the prompt comes back instead of a cross";
    EXPECT_TRUE(Shown("Prompt"));
    EXPECT_TRUE(Shown("BtnStart"));
    EXPECT_FALSE(Shown("BtnOK"));
    EXPECT_FALSE(Shown("Microphone"));
    EXPECT_TRUE(Shown("MicrophoneStatic")) << "the idle microphone stands there again";

    Listen();
    ASSERT_TRUE(g().Tap("BtnOK"));
    EXPECT_TRUE(g().WaitFor("win", 5));
}

TEST_F(Level37Test, AStartAfterTheWinIsBlocked) {
    StartLevel(37);
    Listen();
    ASSERT_TRUE(g().Tap("BtnOK"));
    Listen();
    ASSERT_TRUE(g().Tap("BtnOK"));
    ASSERT_TRUE(Shown("BtnStart")) << "Start shows again with the win";
    ASSERT_TRUE(g().Tap("BtnStart"));
    EXPECT_FALSE(Shown("LoadBar")) << "the input block takes the third Start";
    EXPECT_TRUE(g().WaitFor("win", 5));
    g().Wait(1);
    EXPECT_EQ(g().Count("win"), 1);
}

// ---------------------------------------------------------------------------------------------
// Level38: the battery always fails and slides home; a plain tap on the switch wins.

class Level38Test : public LevelPlayTest {
protected:
    engine::Vector3 BatteryAt() { return Find("Battery")->transform()->position(); }
};

struct BatteryMove {
    const char* name;
    bool drag;
};

class Level38Battery : public Level38Test, public ::testing::WithParamInterface<BatteryMove> {};

TEST_P(Level38Battery, EveryReleaseShowsTheCrossAndSlidesHome) {
    StartLevel(38);
    g().Wait(0.5);  // home is taken a moment after the first frame
    const engine::Vector3 home = BatteryAt();
    if (GetParam().drag) {
        ASSERT_TRUE(g().Drag("Battery", "Lamp", 0.5)) << g().failure();
        g().Frames(3);
        EXPECT_GT(engine::Vector3::Distance(BatteryAt(), home), 0.5f) << "the drag moved it";
    } else {
        ASSERT_TRUE(g().Tap("Battery"));
    }
    EXPECT_EQ(g().Count("lose"), 1);
    g().Wait(0.6);
    EXPECT_LT(engine::Vector3::Distance(BatteryAt(), home), 0.01f) << "back home after 0.5 s";
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 0);
    // Play goes on: the switch still wins.
    ASSERT_TRUE(g().Tap("Switch"));
    EXPECT_TRUE(g().WaitFor("win", 5));
}

INSTANTIATE_TEST_SUITE_P(Level38, Level38Battery,
                         ::testing::Values(BatteryMove{"Dragged", true},
                                           BatteryMove{"Tapped", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level38Test, ABatteryReleasedBeforeItsHomeIsKnownStaysPut) {
    StartLevel(38);
    const engine::Vector3 before = BatteryAt();
    ASSERT_TRUE(g().Tap("Battery"));  // within 0.2 s of the first frame
    g().Wait(1);
    EXPECT_LT(engine::Vector3::Distance(BatteryAt(), before), 0.01f)
        << "it must not slide off to the middle of the screen";
    EXPECT_EQ(g().Count("lose"), 1) << "the release is still wrong";
}

TEST_F(Level38Test, APlainTapOnTheSwitchTurnsItOnAndWins) {
    StartLevel(38);
    auto* sw = Get<Level38::Switch>("Switch");
    auto* image = Get<engine::Image>("Switch");
    ASSERT_TRUE(sw && image);
    ASSERT_TRUE(g().Tap("Switch"));
    EXPECT_EQ(image->sprite.get(), sw->turnOn.get());
    EXPECT_TRUE(g().WaitFor("win", 5));
    EXPECT_EQ(g().Count("lose"), 0);
}

TEST_F(Level38Test, ATapOnTheSwitchThatBeganADragDoesNotTurnItOn) {
    StartLevel(38);
    auto* image = Get<engine::Image>("Switch");
    ASSERT_NE(image, nullptr);
    engine::Sprite* off = image->sprite.get();
    // A short slide that ends on the switch: the click still comes, but it began a drag.
    const json at = PixelOf(Find("Switch"));
    ASSERT_TRUE(g().Drag(at, Offset(at, 0, 60), 0.3));
    g().Wait(2);
    EXPECT_EQ(image->sprite.get(), off);
    EXPECT_EQ(g().Count("win"), 0);
    // Nothing was blocked: the next plain tap wins.
    ASSERT_TRUE(g().Tap("Switch"));
    EXPECT_TRUE(g().WaitFor("win", 5));
}

TEST_F(Level38Test, ASwitchTurnedOnJustBeforeTheLevelGoesNeverWinsTheNextOne) {
    StartLevel(38);
    ASSERT_TRUE(g().Tap("Switch"));
    LevelManager::Instance->LoadCurrentLevel(true);  // the level goes within the 0.5 s
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_FALSE(g().Logged("MissingReference"));
}

// ---------------------------------------------------------------------------------------------
// Level47: the sea wins when released farther from the screamer than the screamer is tall.

class Level47Test : public LevelPlayTest {
protected:
    engine::GameObject* Ocean() { return Find("Game/Ocean"); }
    engine::GameObject* Shout() { return Find("name:Shout"); }
};

struct SeaRelease {
    const char* name;
    float beyondHeight;  // distance from the screamer minus its height, canvas units
    bool wins;
};

class Level47Release : public Level47Test, public ::testing::WithParamInterface<SeaRelease> {};

TEST_P(Level47Release, OnlyFartherThanTheScreamersHeightWins) {
    StartLevel(47);
    auto* scream = Get<engine::RectTransform>("Game/Scream");
    ASSERT_TRUE(scream && Ocean());
    const json at = PixelOf(Ocean());
    ASSERT_TRUE(g().Press(at));
    EXPECT_EQ(Shout()->transform()->parent(), Find("Game")->transform())
        << "the shout stays behind while the sea moves";
    // A finger cannot stop on an exact distance: the sea is put there while it is held.
    const float d = scream->sizeDelta().y + GetParam().beyondHeight;
    Ocean()->transform()->SetLocalPosition(scream->localPosition() + engine::Vector3(0, -d, 0));
    ASSERT_TRUE(g().Release(at));
    if (GetParam().wins) {
        EXPECT_TRUE(g().WaitFor("win", 5));
        EXPECT_EQ(Get<engine::Image>("Game/Ocean")->color().a, 0.0f) << "the sea vanished";
        EXPECT_EQ(Get<MoveTrigger>("Game/Ocean"), nullptr) << "and cannot be dragged again";
    } else {
        g().Wait(3);
        EXPECT_EQ(g().Count("win"), 0);
        EXPECT_EQ(Shout()->transform()->parent(), Ocean()->transform())
            << "the shout goes back onto the sea";
        EXPECT_EQ(Get<engine::Image>("Game/Ocean")->color().a, 1.0f);
    }
    EXPECT_EQ(g().Count("lose"), 0) << "the sea never shows the cross";
}

INSTANTIATE_TEST_SUITE_P(Level47, Level47Release,
                         ::testing::Values(SeaRelease{"JustShort", -1, false},
                                           SeaRelease{"ExactlyTheHeight", 0, false},
                                           SeaRelease{"JustBeyond", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level47Test, DraggingTheSeaFarAwayDropsTheShoutAndWins) {
    StartLevel(47);
    const engine::Vector3 shoutWorld = Shout()->transform()->position();
    const json at = PixelOf(Ocean());
    ASSERT_TRUE(g().Drag(at, Offset(at, 0, -450), 0.6));
    // The shout stayed put in the world, then falls 50 units.
    g().Wait(0.6);
    auto* shout = dynamic_cast<engine::RectTransform*>(Shout()->transform());
    EXPECT_NEAR(shout->localPosition().x, 0, 0.01f);
    EXPECT_LT(shout->position().y, shoutWorld.y);
    EXPECT_TRUE(g().WaitFor("win", 5));
    g().Wait(1);
    EXPECT_EQ(g().Count("win"), 1);
}

TEST_F(Level47Test, ASeaPulledPartlyAsideLetsTheScreamerBeTapped) {
    StartLevel(47);
    const json at = PixelOf(Ocean());
    ASSERT_TRUE(g().Drag(at, Offset(at, 0, -200), 0.5));
    g().Wait(1);
    ASSERT_EQ(g().Count("win"), 0) << "not far enough to win by the drag";
    // The top of the face now shows above the water.
    const json face = PixelOf(Find("Game/Scream"));
    ASSERT_TRUE(g().Tap(Offset(face, 0, 120)));
    EXPECT_TRUE(g().WaitFor("win", 5));
}

class Level47Others : public Level47Test, public ::testing::WithParamInterface<const char*> {};

TEST_P(Level47Others, AnythingElseOnTheBeachIsTheCross) {
    StartLevel(47);
    ASSERT_TRUE(g().Tap(GetParam()));
    g().Wait(2);
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_EQ(g().Count("win"), 0);
}

INSTANTIATE_TEST_SUITE_P(Level47, Level47Others, ::testing::Values("Sun", "Gull", "Crab"));

TEST_F(Level47Test, TheScreamerCannotBeTappedThroughTheSea) {
    StartLevel(47);
    ASSERT_TRUE(g().Tap("Game/Scream"));
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 0);
}

// ---------------------------------------------------------------------------------------------
// Level54: the cats go into the window, rise a little, and only then can be tapped.

class Level54Test : public LevelPlayTest {
protected:
    engine::Vector3 GroupAt() { return Find("Cats")->transform()->position(); }
    // Drags the group into the window and lets it settle.
    void DropInWindow() {
        ASSERT_TRUE(g().Drag("Cats", "Window", 0.8)) << g().failure();
        g().Wait(1);
    }
};

TEST_F(Level54Test, TheCatsTakeNoTapsBeforeTheyAreInTheWindow) {
    StartLevel(54);
    for (const char* cat : {"Cats/Tabby/Head", "Cats/Ginger/Head"}) ASSERT_TRUE(g().Tap(cat));
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 0);
}

TEST_F(Level54Test, DroppedInTheWindowTheGroupRisesAndStaysThere) {
    StartLevel(54);
    const engine::Vector3 start = GroupAt();
    DropInWindow();
    const engine::Vector3 placed = GroupAt();
    const engine::Vector3 window = Find("Window")->transform()->position();
    EXPECT_GT(placed.y, start.y + 1) << "carried up to the window";
    EXPECT_LT(std::abs(placed.y - window.y), 1.5f) << "and it sits in the window";
    // It no longer follows the finger.
    ASSERT_TRUE(g().Drag("Cats/Tabby", Offset(PixelOf(Find("Cats/Tabby")), 0, -400), 0.5));
    g().Wait(0.5);
    EXPECT_LT(engine::Vector3::Distance(GroupAt(), placed), 0.01f);
}

TEST_F(Level54Test, TheGroupRisesOneUnitFromWhereItTouchedTheWindow) {
    StartLevel(54);
    const json at = PixelOf(Find("Cats"));
    ASSERT_TRUE(g().Press(at));
    // Up in small steps until the window takes it.
    float touchedY = 0;
    bool stopped = false;
    for (int step = 1; step <= 60 && !stopped; ++step) {
        g().Do({{"touches", json::array({Offset(at, 0, 12.0f * step)})}, {"phase", "moved"}});
        g().Frames(1);
        stopped = !Get<MObject>("Cats")->canMove;
        if (stopped) touchedY = GroupAt().y;
    }
    ASSERT_TRUE(stopped) << "the window never took the cats";
    g().Do({{"touches", json::array({Offset(at, 0, 720)})}, {"phase", "ended"}});
    g().Wait(1);
    // Seen a frame after the touch, when the rise has just begun.
    EXPECT_NEAR(GroupAt().y, touchedY + 1, 0.1f);
}

TEST_F(Level54Test, TheTallestCatWinsOnceAndTheOthersShowTheCross) {
    StartLevel(54);
    DropInWindow();
    ASSERT_TRUE(g().Tap("Cats/Ginger"));
    ASSERT_TRUE(g().Tap("Cats/Smokey/Head"));
    g().Wait(2);
    EXPECT_EQ(g().Count("lose"), 2);
    EXPECT_EQ(g().Count("win"), 0) << "play goes on after a wrong cat";

    ASSERT_TRUE(g().Tap("Cats/Tabby"));
    ASSERT_TRUE(g().Tap("Cats/Tabby/Head"));
    EXPECT_TRUE(g().WaitFor("win", 5));
    g().Wait(1);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 2);
}

}  // namespace
}  // namespace level_play
