// Levels 25 and 52 played with real touches: the rabbit that must eat the carrot before it can
// leap the river, and the claw machine whose teddy is won only by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/CharacterController2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/RectTransform.h"
#include "levels/Level25/Level25.h"
#include "levels/Level52/Level52.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"

namespace level_play {
namespace {

using nlohmann::json;

// A level's play script on the level already shown: all but its first line, which waits for it.
bool PlayOnShownLevel(testing_support::GameHarness& game, const std::string& level,
                      const std::string& kind) {
    std::ifstream in(ScriptOf(level, kind));
    std::string line;
    std::getline(in, line);
    std::stringstream rest;
    rest << in.rdbuf();
    return game.Play(rest);
}

// Level25 ------------------------------------------------------------------------------------

class Level25Play : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(25);
        rabbit = Get<Level25::Rabbit>("Stage/Rabbit");
        ASSERT_NE(rabbit, nullptr);
    }
    // One jump under the carrot; the rabbit is growing once it is eaten.
    void EatTheCarrot() {
        ASSERT_TRUE(g().Tap("Buttons/Jump")) << g().failure();
        for (int i = 0; i < 60 && Find("Stage/Carrot"); ++i) g().Wait(0.05);
        ASSERT_EQ(Find("Stage/Carrot"), nullptr) << "the jump never reached the carrot";
    }
    Level25::Rabbit* rabbit = nullptr;
};

TEST_F(Level25Play, ButtonsAreDeadWhileTheRabbitGrowsAndItComesOutFastAndSpringy) {
    EatTheCarrot();
    g().Wait(0.2);
    g().Press("Buttons/Forward");
    g().Frames(2);
    EXPECT_EQ(rabbit->move, 0) << "a press during the growth moves nothing";
    g().Release(nullptr);
    rabbit->MoveForward();
    rabbit->Jump();
    EXPECT_EQ(rabbit->move, 0);
    EXPECT_FALSE(rabbit->isJump);

    g().Wait(1.2);
    EXPECT_EQ(rabbit->speedMove, Level25::Rabbit::kBigSpeed);
    EXPECT_FLOAT_EQ(rabbit->controller->jumpForce, 150 + Level25::Rabbit::kExtraJump);
    ASSERT_TRUE(g().Press("Buttons/Forward")) << g().failure();
    g().Frames(2);
    EXPECT_EQ(rabbit->move, 1);
    g().Release(nullptr);
    EXPECT_EQ(rabbit->move, 0);
}

TEST_F(Level25Play, TheWaterEndsTheGameSoTheBurrowReachedLaterWinsNothing) {
    ASSERT_TRUE(g().Press("Buttons/Forward")) << g().failure();
    ASSERT_TRUE(g().WaitFor("lose", 15)) << "the small rabbit walks into the river";
    // The burrow met after the splash, and the buttons pressed, change nothing.
    auto* burrow = Get<engine::Collider2D>("Stage/Burrow");
    ASSERT_NE(burrow, nullptr);
    rabbit->OnTriggerEnter2D(burrow);
    rabbit->MoveForward();
    EXPECT_EQ(rabbit->move, 0);
    EXPECT_TRUE(rabbit->IsOver());
    ASSERT_TRUE(g().WaitFor("reload", 5));
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_EQ(g().Count("reload"), 1);
}

TEST_F(Level25Play, SmallRabbitJumpingAtTheBankStillFallsIn) {
    ASSERT_TRUE(g().Press("Buttons/Forward")) << g().failure();
    // Walk to the edge of the bank, then jump as far as the small rabbit can.
    for (int i = 0; i < 200 && rabbit->transform()->position().x < -1.2f; ++i) g().Wait(0.05);
    ASSERT_TRUE(g().Do({{"press", "Buttons/Jump"}, {"finger", 1}})) << g().failure();
    ASSERT_TRUE(g().Do({{"release", nullptr}, {"finger", 1}})) << g().failure();
    ASSERT_TRUE(g().WaitFor("lose", 10));
    EXPECT_EQ(g().Count("win"), 0);
}

TEST_F(Level25Play, TheBigRabbitLeapsTheRiverAndWinsOnce) {
    ASSERT_TRUE(PlayOnShownLevel(g(), "Level25", "win")) << g().failure();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
    EXPECT_EQ(Find("Stage/Burrow"), nullptr) << "the burrow it reached is taken";
}

// Level52 ------------------------------------------------------------------------------------

class Level52Play : public LevelPlayTest {
protected:
    static constexpr const char* kTeddy = "Machine/Hop/Teddy";
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(52);
        teddy = Get<Level52::Teddy>(kTeddy);
        rope = Get<engine::RectTransform>("Machine/Carriage/Rope");
        ASSERT_NE(teddy, nullptr);
        ASSERT_NE(rope, nullptr);
    }
    void InsertCoin() {
        ASSERT_TRUE(g().Drag("Coins/Coin", "Machine/CoinSlot", 0.6)) << g().failure();
        g().Wait(0.3);
    }
    // A free spot of the wall, clear of the machine and the controls.
    static json Away() { return json::array({540, 1750}); }
    Level52::Teddy* teddy = nullptr;
    engine::RectTransform* rope = nullptr;
};

TEST_F(Level52Play, TheGrabButtonWithoutACoinLeavesTheClawUp) {
    const float ropeBefore = rope->sizeDelta().y;
    ASSERT_TRUE(g().Tap("Controls/Grab")) << g().failure();
    g().Wait(1);
    EXPECT_FALSE(teddy->isCanMove);
    EXPECT_FLOAT_EQ(rope->sizeDelta().y, ropeBefore);
}

TEST_F(Level52Play, ACoinLetGoOffTheSlotSlidesHomeAndBuysNothing) {
    engine::GameObject* coin = Find("Coins/Coin");
    ASSERT_NE(coin, nullptr);
    const engine::Vector3 home = coin->transform()->position();
    ASSERT_TRUE(g().Drag("Coins/Coin", Away(), 0.5)) << g().failure();
    g().Wait(1);
    EXPECT_LT((coin->transform()->position() - home).magnitude(), 0.01f);
    EXPECT_FALSE(teddy->IsCoinTrigger);
}

TEST_F(Level52Play, TheClawLiftsTheTeddyAndAlwaysBringsItBack) {
    engine::Transform* hop = Find("Machine/Hop")->transform();
    const engine::Vector3 start = teddy->transform()->position();
    InsertCoin();
    ASSERT_TRUE(teddy->IsCoinTrigger) << "the coin on the slot buys a go";
    ASSERT_TRUE(g().Hold("Controls/Right", 1)) << g().failure();
    ASSERT_TRUE(g().Tap("Controls/Grab")) << g().failure();
    g().Wait(0.8);
    EXPECT_EQ(teddy->transform()->parent(), Find("Machine/Carriage/Rope/Claw")->transform())
        << "the claw holds the teddy on its way up";
    g().Wait(3);
    EXPECT_EQ(teddy->transform()->parent(), hop);
    EXPECT_LT((teddy->transform()->position() - start).magnitude(), 0.01f);
    EXPECT_FALSE(teddy->IsCoinTrigger) << "the go used the coin";
    EXPECT_EQ(g().Count("win") + g().Count("lose"), 0) << "a coin is still left";
}

TEST_F(Level52Play, TheCarriageStopsAtTheSideAndDrivesBackFromIt) {
    engine::Transform* carriage = Find("Machine/Carriage")->transform();
    engine::Transform* side = Find("Machine/RightStop")->transform();
    ASSERT_TRUE(g().Hold("Controls/Right", 4)) << g().failure();
    const float stopped = carriage->position().x;
    EXPECT_LT(stopped, side->position().x) << "the carriage never passes the side";
    g().Wait(0.5);
    EXPECT_FLOAT_EQ(carriage->position().x, stopped) << "released, it stands";
    ASSERT_TRUE(g().Hold("Controls/Left", 1)) << g().failure();
    EXPECT_LT(carriage->position().x, stopped - 0.5f) << "the side holds it no longer";
}

TEST_F(Level52Play, AReleaseOnTheChuteWinsOnce) {
    ASSERT_TRUE(g().Drag(kTeddy, "Machine/Chute", 0.8)) << g().failure();
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 1);
    // Once won, a second drop on the chute wins nothing more.
    g().Do({{"stroke", json::array({kTeddy, Away(), "Machine/Chute"})}, {"duration", 0.8}});
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 1);
}

TEST_F(Level52Play, TheTeddyWinsOnlyWhenLetGoOnTheChute) {
    // Carried on past the chute, the teddy stays on it (the drag stops at the target) and the
    // release wins with the teddy there, not where the finger ended.
    auto* chute = Find("Machine/Chute")->GetComponent<engine::Collider2D>();
    auto* held = teddy->GetComponent<engine::Collider2D>();
    ASSERT_NE(chute, nullptr);
    g().Do({{"stroke", json::array({kTeddy, "Machine/Chute", Away()})}, {"duration", 1.2}});
    EXPECT_TRUE(held->bounds().Overlaps(chute->bounds())) << "the release finds it on the chute";
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 1);
}

TEST_F(Level52Play, TheLastCoinSpentEndsTheGameSoTheTeddyCanNoLongerWin) {
    ASSERT_TRUE(PlayOnShownLevel(g(), "Level52", "lose")) << g().failure();
    // The cross is up and the reload is due: the teddy put on the chute changes nothing.
    g().Drag(kTeddy, "Machine/Chute", 0.4);
    ASSERT_TRUE(g().WaitFor("reload", 5));
    g().Wait(1);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_EQ(g().Count("reload"), 1);
}

TEST_F(Level52Play, AGoCutShortByAReloadCallsNothingOfTheOldMachine) {
    InsertCoin();
    ASSERT_TRUE(g().Tap("Controls/Grab")) << g().failure();
    g().Wait(1.2);  // the claw is up, the carriage on its way home
    LevelManager::Instance->LoadCurrentLevel(true);
    ASSERT_TRUE(g().WaitFor("level", 5));
    g().Wait(3);
    EXPECT_EQ(g().Count("win") + g().Count("lose"), 0);
    EXPECT_FALSE(g().Logged("MissingReference"));
}

}  // namespace
}  // namespace level_play
