// Level36 played with real touches in both of its scenes: the race, where traps catch the cats
// before the finish line, and the rabbit and the tortoise, where a flick takes the shell off.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/PlayScript.h"
#include "engine/app/Selectors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "levels/Level36/Level36.h"
#include "playthrough/LevelPlayFixture.h"
#include "toolkit/MObject.h"

namespace level_play {
namespace {

using engine::Vector2;
using nlohmann::json;

class Level36Play : public LevelPlayTest {
protected:
    void StartRace() { StartLevel(36); }
    void StartTortoise() {
        StartLevel(36);
        g().StartAtLevelObject("LevelData/Level36B", StoreLevelOfCanvasDev(36));
        ASSERT_TRUE(g().WaitFor("level", 5)) << "the second scene never loaded";
        g().Frames(2);
    }
    // Script pixels of a selector, moved by `offset` script pixels.
    json At(const std::string& selector, Vector2 offset = {}) {
        auto p = engine::ScreenPointOf(Find(selector));
        EXPECT_TRUE(p.has_value()) << selector;
        const Vector2 s = engine::ToScriptPixels(p.value_or(Vector2{})) + offset;
        return json::array({s.x, s.y});
    }
    // Script pixels of a point of the reference canvas (origin at its centre, y up).
    static json Canvas(float x, float y) { return json::array({540 + x, 960 - y}); }
    // A one-touch stroke from the selector's centre `up` pixels upwards over `seconds`.
    bool FlickUp(const std::string& selector, float up, double seconds) {
        return g().Do(
            {{"stroke", json::array({selector, {{"at", selector}, {"offset", {0, -up}}}})},
             {"duration", seconds}});
    }
    void TrapCatTop() {
        ASSERT_TRUE(g().Drag("name:TrapLeft", Canvas(150, 100), 0.5)) << g().failure();
    }
    void TrapCatBottom() {
        ASSERT_TRUE(g().Drag("name:TrapRight", Canvas(150, -130), 0.5)) << g().failure();
    }
    float X(const std::string& selector) { return Find(selector)->transform()->position().x; }
};

// The race ------------------------------------------------------------------------------------

TEST_F(Level36Play, BothCatsTrappedLetsTheMouseWinOnceAndStopsTheRace) {
    StartRace();
    TrapCatTop();
    TrapCatBottom();
    ASSERT_TRUE(g().WaitFor("win", 15));
    EXPECT_EQ(g().Count("lose"), 0);
    for (const char* trap : {"TrapLeft", "TrapRight"})
        EXPECT_TRUE(Get<Level36::Trap>(trap)->hasCatched) << trap;
    const float mouseX = X("Mouse");
    g().Wait(3);
    EXPECT_FLOAT_EQ(X("Mouse"), mouseX) << "the winner stops at the line";
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("reload"), 0);
}

TEST_F(Level36Play, OneCatLeftFreeReachesTheLineAndReloads) {
    StartRace();
    TrapCatTop();
    ASSERT_TRUE(g().WaitFor("reload", 15));
    EXPECT_EQ(g().Count("win"), 0) << "the mouse behind the cat never wins after the loss";
}

// After either ending the line ignores everyone and every mover stands still: a cat arriving
// after the win, or the mouse after the loss, changes nothing.
TEST_F(Level36Play, TheFirstEndingStopsEveryMoverAndTheLineIgnoresLaterArrivals) {
    StartRace();
    TrapCatTop();
    ASSERT_TRUE(g().WaitFor("lose", 15));
    auto* line = Get<Level36::WinLineTrigger>("Finish");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isEnded);
    auto* mouse = Get<engine::Rigidbody2D>("Mouse");
    EXPECT_FLOAT_EQ(mouse->velocity().x, 0) << "the mouse stops when the cat ends the race";
    // The mouse carried to the line by hand is no win after the loss.
    Find("Mouse")->transform()->SetPosition(Find("Finish")->transform()->position());
    g().Frames(3);
    EXPECT_EQ(g().Count("win"), 0);
}

TEST_F(Level36Play, ATrapThatCaughtACatNeitherGrowsNorDragsNorCatchesAgain) {
    StartRace();
    TrapCatTop();
    auto* trap = Get<Level36::Trap>("TrapLeft");
    for (int i = 0; i < 60 && !trap->hasCatched; ++i) g().Wait(0.1);
    ASSERT_TRUE(trap->hasCatched);
    g().Wait(1);  // the cat settles in the trap
    EXPECT_FALSE(Get<engine::BoxCollider2D>("CatTop")->enabled()) << "the cat is out of the race";
    EXPECT_FALSE(Get<MObject>("TrapLeft")->enabled());
    const auto at = Find("TrapLeft")->transform()->position();
    const auto scale = Find("TrapLeft")->transform()->localScale();
    ASSERT_TRUE(g().Drag("name:TrapLeft", Canvas(-300, -130), 0.5)) << g().failure();
    g().Wait(0.5);
    EXPECT_FLOAT_EQ(Find("TrapLeft")->transform()->position().x, at.x);
    EXPECT_FLOAT_EQ(Find("TrapLeft")->transform()->position().y, at.y);
    EXPECT_FLOAT_EQ(Find("TrapLeft")->transform()->localScale().x, scale.x);
}

TEST_F(Level36Play, PressingATrapGrowsItOnceToItsTargetScale) {
    StartRace();
    auto* trap = Get<Level36::Trap>("TrapRight");
    ASSERT_TRUE(g().Tap("name:TrapRight"));
    g().Wait(0.5);
    EXPECT_NEAR(Find("TrapRight")->transform()->localScale().x, trap->targetScale, 1e-4);
    trap->targetScale = 3;  // a second press must not start a second growth
    ASSERT_TRUE(g().Tap("name:TrapRight"));
    g().Wait(0.5);
    EXPECT_NEAR(Find("TrapRight")->transform()->localScale().x, 2, 1e-4);
}

// A party at the line lacking the pieces the line stops is logged and passed over.
TEST_F(Level36Play, AnythingElseAtTheLineIsLoggedAndEndsNothing) {
    StartRace();
    engine::GameObject* stray = engine::GameObject::Create("Stray", levelRoot()->transform());
    stray->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    auto* box = stray->AddComponent<engine::BoxCollider2D>();
    box->SetSize({40, 40});
    stray->transform()->SetPosition(Find("Finish")->transform()->position());
    g().Frames(4);
    EXPECT_TRUE(g().Logged("Stray crossed the line with no MoveForward"));
    EXPECT_FALSE(Get<Level36::WinLineTrigger>("Finish")->isEnded);
    EXPECT_EQ(g().Count("win") + g().Count("lose"), 0);
}

// The rabbit and the tortoise -----------------------------------------------------------------

struct FlickCase {
    const char* name;
    float up;        // pixels the finger travels
    double seconds;  // over this long
    bool frees;
};

class Level36Flick : public Level36Play, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(Level36Flick, OnlyAQuickUpwardFlickFreesTheShell) {
    StartTortoise();
    ASSERT_TRUE(FlickUp("name:Shell", GetParam().up, GetParam().seconds)) << g().failure();
    EXPECT_EQ(g().WaitFor("win", 3), GetParam().frees);
    EXPECT_EQ(Get<Level36::MoveUpTortoiseshell>("name:Shell")->isMovedUp, GetParam().frees);
}

INSTANTIATE_TEST_SUITE_P(Strokes, Level36Flick,
                         ::testing::Values(FlickCase{"QuickFlick", 500, 0.08, true},
                                           FlickCase{"SlowLongDrag", 1500, 4, false},
                                           FlickCase{"SlowShortDrag", 200, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level36Play, AQuickSidewaysFlickLeavesTheShellOn) {
    StartTortoise();
    const json from = At("name:Shell");
    ASSERT_TRUE(g().Do({{"stroke", json::array({from, json::array({from[0].get<float>() + 450,
                                                                   from[1].get<float>() - 150})})},
                        {"duration", 0.08}}))
        << g().failure();
    g().Wait(1);
    EXPECT_FALSE(Get<Level36::MoveUpTortoiseshell>("name:Shell")->isMovedUp);
    EXPECT_EQ(g().Count("win"), 0);
}

TEST_F(Level36Play, TheFreedTortoiseDashesPastAndTheRabbitStops) {
    StartTortoise();
    ASSERT_TRUE(FlickUp("name:Shell", 500, 0.08)) << g().failure();
    ASSERT_TRUE(g().WaitFor("win", 5));
    EXPECT_FLOAT_EQ(Get<engine::Rigidbody2D>("Rabbit")->velocity().x, 0);
    EXPECT_GT(Get<engine::Rigidbody2D>("Tortoise")->velocity().x, 1);
    EXPECT_NE(Find("name:Shell")->transform()->parent(), Find("Tortoise")->transform())
        << "the shell left the tortoise";
    g().Wait(12);
    EXPECT_EQ(g().Count("reload"), 0) << "the rabbit's goal is no loss after the win";
    EXPECT_EQ(g().Count("win"), 1);
}

// Whichever of the win and the loss comes first, the other one does nothing.
TEST_F(Level36Play, TheTortoiseWinAndTheRabbitLossShareOneEnding) {
    StartTortoise();
    ASSERT_TRUE(g().WaitFor("lose", 20)) << "the rabbit reaches its goal";
    auto* controller = levelRoot()->GetComponent<Level36::GamePlay>();
    ASSERT_NE(controller, nullptr);
    controller->Win();
    EXPECT_FALSE(controller->isWin);
    g().Wait(2);  // the reload takes the old level away
    EXPECT_EQ(g().Count("win"), 0);
}

TEST_F(Level36Play, ALossThenReloadLeavesNoCallbackBehind) {
    StartTortoise();
    ASSERT_TRUE(g().WaitFor("reload", 20));
    ASSERT_TRUE(g().WaitFor("level", 5)) << "the same scene comes back";
    g().Frames(2);
    ASSERT_NE(levelRoot()->GetComponent<Level36::GamePlay>(), nullptr) << "a reload keeps it";
    ASSERT_TRUE(FlickUp("name:Shell", 500, 0.08)) << g().failure();
    ASSERT_TRUE(g().WaitFor("win", 5));
    EXPECT_EQ(g().Count("win"), 1);
}

}  // namespace
}  // namespace level_play
