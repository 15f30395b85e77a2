// Levels 13 and 55 played with real sensors and touches: the box emptied by left tilts (or the
// apple let out by turning the phone over), and the windscreen wiped clean with the rag.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "levels/Level13/Level13.h"
#include "levels/Level55/Level55.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"
#include "toolkit/ActionCount.h"

namespace level_play {
namespace {

using nlohmann::json;

// Level13 -------------------------------------------------------------------------------------

class Level13Play : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(13);
        box = Get<Level13::BoxCircle>("Box");
        apple = Get<Level13::Apple>("AppleSpot/Apple");
        ASSERT_NE(box, nullptr);
        ASSERT_NE(apple, nullptr);
    }
    int Thrown() {
        engine::GameObject* thrown = Find("Thrown");
        return thrown ? thrown->transform()->childCount() : -1;
    }
    // The phone held upright (which arms the next tilt), then tilted left and held there.
    void ArmedTilt() {
        g().Upright();
        g().Wait(0.2);
        g().TiltLeft();
        g().Wait(0.5);
    }
    engine::Transform* AppleParent() { return apple->transform()->parent(); }

    Level13::BoxCircle* box = nullptr;
    Level13::Apple* apple = nullptr;
};

TEST_F(Level13Play, AHeldTiltCountsOnceAndAnUnarmedTiltNothing) {
    // Lying face up the phone never armed the box.
    g().TiltLeft();
    g().Wait(1);
    EXPECT_EQ(Thrown(), 0) << "a tilt before the phone was upright or the box touched";

    ArmedTilt();
    g().Wait(1.5);  // many frames in the tilt
    EXPECT_EQ(Thrown(), 3);
    EXPECT_EQ(box->countAcce, 1);

    // A touch on the box arms the next one as well as the upright phone does.
    g().FaceUp();
    g().Wait(0.2);
    ASSERT_TRUE(g().Tap("Box")) << g().failure();
    g().Wait(0.2);
    g().TiltLeft();
    g().Wait(0.5);
    EXPECT_EQ(Thrown(), 6);
    EXPECT_EQ(g().Count("win"), 0);
}

TEST_F(Level13Play, TheThirdTiltWinsWithNineBallsOutAndLaterTiltsDoNothing) {
    for (int i = 0; i < 3; ++i) ArmedTilt();
    ASSERT_TRUE(g().WaitFor("win", 5));
    EXPECT_EQ(Thrown(), 9);
    for (int i = 0; i < 2; ++i) ArmedTilt();
    g().Wait(2);
    EXPECT_EQ(Thrown(), 9) << "no balls after the win";
    EXPECT_EQ(g().Count("win"), 1);
}

TEST_F(Level13Play, TheAppleRollsOutOnlyAfterTheBoxIsTouchedAndItsTapWins) {
    engine::Transform* hidden = AppleParent();
    g().UpsideDown();
    g().Wait(1.5);
    EXPECT_EQ(AppleParent(), hidden) << "upside down before the box was touched";

    g().FaceUp();
    g().Wait(0.2);
    ASSERT_TRUE(g().Tap("Box")) << g().failure();
    g().Wait(0.2);
    g().UpsideDown();
    g().Wait(1.5);
    EXPECT_EQ(AppleParent(), Find("Fallen")->transform()) << "the apple rolled out";

    g().FaceUp();
    ASSERT_TRUE(g().Tap("Fallen/Apple")) << g().failure();
    ASSERT_TRUE(g().WaitFor("win", 5));
    for (int i = 0; i < 3; ++i) ArmedTilt();
    g().Wait(2);
    EXPECT_EQ(Thrown(), 0) << "no tilt counts once the apple has won";
    EXPECT_EQ(g().Count("win"), 1);
}

TEST_F(Level13Play, AfterTheTiltWinTurningThePhoneOverLetsNoAppleOut) {
    ASSERT_TRUE(g().Tap("Box")) << g().failure();  // the box is open for the apple too
    g().Wait(0.2);
    for (int i = 0; i < 3; ++i) ArmedTilt();
    engine::Transform* hidden = AppleParent();
    g().UpsideDown();
    g().Wait(1.5);
    EXPECT_EQ(AppleParent(), hidden);
    apple->CheckWin();  // even a tap that got through would not win twice
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), 1);
}

class Level13Decoys : public LevelPlayTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(Level13Decoys, ATapIsTheCrossAndPlayGoesOn) {
    StartLevel(13);
    ASSERT_TRUE(g().Tap(GetParam())) << g().failure();
    g().Wait(2);
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_EQ(g().Count("reload"), 0);
    EXPECT_EQ(g().Count("win"), 0);
    for (int i = 0; i < 3; ++i) {
        g().Upright();
        g().Wait(0.2);
        g().TiltLeft();
        g().Wait(0.5);
    }
    EXPECT_TRUE(g().WaitFor("win", 5)) << "the cross left the riddle playable";
}

INSTANTIATE_TEST_SUITE_P(Level13, Level13Decoys, ::testing::Values("Sun", "Tree", "Flower"));

// Level55 -------------------------------------------------------------------------------------

class Level55Play : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(55);
        count = Get<ActionCount>("type:Level55.GamePlay");
        ASSERT_NE(count, nullptr);
    }
    // One touch: the rag from where it lies over the spot and on past it.
    void Stroke(const std::string& spot, int pastY = -170) {
        const json step = {
            {"stroke",
             {"name:Rag", "name:" + spot, {{"at", "name:" + spot}, {"offset", {0, pastY}}}}},
            {"duration", 0.6}};
        ASSERT_TRUE(g().Do(step)) << g().failure();
        g().Frames(3);
    }
    int Alpha(const std::string& spot) {
        auto* image = Get<engine::Image>(spot);
        return image ? engine::Color32(image->color()).a : -1;
    }
    Level55::DirtyTrigger* Spot(const std::string& spot) {
        return Get<Level55::DirtyTrigger>(spot);
    }

    ActionCount* count = nullptr;
};

TEST_F(Level55Play, EachStrokeTakesAThirdAndAFourthChangesNothing) {
    EXPECT_EQ(Alpha("Dirt1"), 255);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        Stroke("Dirt1");
        seen.push_back(Alpha("Dirt1"));
    }
    EXPECT_EQ(seen, (std::vector<int>{170, 85, 0, 0}));
    EXPECT_EQ(count->CurrentFinishedAction, 1);
    EXPECT_EQ(Alpha("Dirt2"), 255) << "the other spots are untouched";
}

TEST_F(Level55Play, TheRagOutOfThePocketIsDrawnOverTheCar) {
    engine::Transform* rag = Find("Rag")->transform();
    engine::Transform* pocket = Find("PocketFront")->transform();
    EXPECT_EQ(rag->GetSiblingIndex(), pocket->GetSiblingIndex() - 1) << "in the pocket at first";
    Stroke("Dirt1");
    EXPECT_EQ(rag->GetSiblingIndex(), 2);
    EXPECT_GT(rag->GetSiblingIndex(), Find("Car")->transform()->GetSiblingIndex());
    EXPECT_LT(rag->GetSiblingIndex(), pocket->GetSiblingIndex());
}

TEST_F(Level55Play, TwoCleanSpotsOfThreeDoNotWinTheThirdWinsOnce) {
    for (const char* spot : {"Dirt1", "Dirt3"}) {
        for (int i = 0; i < 3; ++i) Stroke(spot);
    }
    g().Wait(2);
    EXPECT_EQ(count->CurrentFinishedAction, 2);
    EXPECT_EQ(g().Count("win"), 0);
    for (int i = 0; i < 3; ++i) Stroke("Dirt2", 170);
    ASSERT_TRUE(g().WaitFor("win", 5));
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 1);
}

// A dirt colour that does not start opaque steps down to clean and stays there.
struct FadeCase {
    int start;
    std::vector<int> alphas;
};

class Level55Fade : public Level55Play, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(Level55Fade, TheAlphaStopsAtClean) {
    Spot("Dirt1")->dirtyColor.a = static_cast<std::uint8_t>(GetParam().start);
    std::vector<int> seen;
    for (size_t i = 0; i < GetParam().alphas.size(); ++i) {
        Stroke("Dirt1");
        seen.push_back(Alpha("Dirt1"));
    }
    EXPECT_EQ(seen, GetParam().alphas);
    EXPECT_EQ(count->CurrentFinishedAction, 1);
}

INSTANTIATE_TEST_SUITE_P(Level55, Level55Fade,
                         ::testing::Values(FadeCase{200, {115, 30, 0, 0}},
                                           FadeCase{100, {15, 0, 0}}),
                         [](const auto& info) {
                             return "From" + std::to_string(info.param.start);
                         });

TEST_F(Level55Play, SpotsThatFinishTogetherPastTheTargetStillWinOnce) {
    // Two spots a stroke from clean with one spot to go: both finish in the same frame, and the
    // counter steps from one short of its target to one past it.
    count->TargetActionNum = 2;
    count->CurrentFinishedAction = 1;
    for (const char* spot : {"Dirt1", "Dirt2"}) Spot(spot)->currentSwipe = 2;
    Spot("Dirt1")->OnTriggerEnter2D(nullptr);
    Spot("Dirt2")->OnTriggerEnter2D(nullptr);
    EXPECT_EQ(count->CurrentFinishedAction, 3);
    EXPECT_FALSE(count->IsFinished()) << "the counter itself stays exact";
    ASSERT_TRUE(g().WaitFor("win", 5));
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 1);
}

}  // namespace
}  // namespace level_play
