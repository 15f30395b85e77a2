// Levels 44 and 46 played with real touches and sensors: the egg on the boy's head, cleaned off
// and shaken away, and the guard knocked out by the hammer in the storm.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "levels/Level44/GamePlay.h"
#include "levels/Level46/Level46.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"
#include "toolkit/MoveTrigger.h"

namespace level_play {
namespace {

using engine::Vector3;

// Pixels of a point of the 1080 x 1920 reference canvas (origin at its centre).
nlohmann::json At(float x, float y) { return {540 + x, 960 - y}; }

// Level44 ------------------------------------------------------------------------------------

class Level44Play : public LevelPlayTest {
protected:
    // The level's components are looked up only after StartLevel(44), since both belong to the
    // loaded level. A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can
    // use game44 and person without checking them again.
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(44);
        game44 = levelRoot()->GetComponent<Level44::GamePlay>();
        person = Get<Level44::Person>("Person");
        ASSERT_NE(game44, nullptr);
        ASSERT_NE(person, nullptr);
    }
    // The first shake and the egg's fall onto the boy.
    void DropTheEgg() {
        // The 1.2 seconds cover the fall and the breaking: by then the egg is gone and
        // countEggInside is 2. Callers drag the halves right after this returns, so a shorter wait
        // could leave them with nothing to take hold of.
        g().Shake(0.5);
        g().Wait(1.2);
    }
    // Drops a half at the given x, 440 below the canvas centre. With x = -290, At gives the pixel
    // {540 - 290, 960 + 440} = {250, 1400}. The result tells whether the drag could be made, so
    // callers assert on it.
    bool DragOff(const std::string& half, float x) {
        return g().Drag("name:" + half, At(x, -440), 0.5);
    }
    // The face is told by sprite identity: the tests compare this pointer with the sprites held by
    // person. The object "Person" must carry an Image, as the lookup is dereferenced directly.
    const engine::Sprite* Face() { return Get<engine::Image>("Person")->sprite.get(); }

    // Both pointers are borrowed from the loaded level and hold only until it is replaced. The
    // test that reloads the level does not touch them afterwards.
    Level44::GamePlay* game44 = nullptr;
    Level44::Person* person = nullptr;
};

TEST_F(Level44Play, TheEggWaitsInTheNestAndTheFirstShakeOnlyDropsIt) {
    g().Wait(2);
    EXPECT_FALSE(Shown("Egg")) << "no egg falls before a shake";
    EXPECT_EQ(person->countEggInside, 0);

    g().Shake(0.5);
    EXPECT_TRUE(Shown("Egg")) << "the shake shakes the egg loose";
    g().Wait(1.2);
    EXPECT_EQ(Find("Egg"), nullptr) << "the egg broke";
    EXPECT_TRUE(Shown("Left"));
    EXPECT_TRUE(Shown("Right"));
    EXPECT_EQ(person->countEggInside, 2) << "both halves land on him";
    EXPECT_EQ(Face(), person->sad2.get());
    // With the halves on him the shake is locked. The flag turns true again once both are cleaned
    // off, which CleanedHalvesFadeAwayAndCanNoLongerBeDragged checks.
    EXPECT_FALSE(game44->isCanShake);
    EXPECT_EQ(g().Count("win"), 0);
}

// One drag of one half. Because 0 is the marker for "back onto the boy", a drop at x = 0 at
// shoulder height cannot be written as a Move.
struct Move {
    std::string half;
    float x;  // where it is dropped, at the height of his shoulders; 0 is back on his head
};

// The moves are played in order and an empty list leaves both halves where they fell. The name
// becomes part of the GoogleTest name, so it must be unique in the suite and use only letters,
// digits and underscores.
struct HalvesCase {
    std::string name;
    std::vector<Move> moves;
    bool wins;
};

class Level44Halves : public Level44Play, public ::testing::WithParamInterface<HalvesCase> {};

TEST_P(Level44Halves, OnlyAShakeWithBothHalvesOffWins) {
    DropTheEgg();
    for (const Move& m : GetParam().moves) {
        // Both arms are made json so that the conditional has one type: either a selector for the
        // boy himself or a pair of pixels.
        const nlohmann::json to = m.x == 0 ? nlohmann::json("name:Person") : At(m.x, -440);
        ASSERT_TRUE(g().Drag("name:" + m.half, to, 0.5)) << g().failure();
        g().Wait(0.3);
    }
    // One second lets fully cleaned halves finish fading before the shake, and the three seconds
    // after it leave room for the win, which comes with a delay. For "OffAndBackOn" the left half
    // ends on him again, so the same shake must give no win.
    g().Wait(1);
    g().Shake(0.5);
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), GetParam().wins ? 1 : 0);
    EXPECT_EQ(g().Count("lose"), 0) << "a shake never shows the cross";
    // Comparing two booleans checks both directions: the winning case must show happy1, and each
    // other case must not.
    EXPECT_EQ(Face() == person->happy1.get(), GetParam().wins);
}

INSTANTIATE_TEST_SUITE_P(
    Level44, Level44Halves,
    ::testing::Values(HalvesCase{"BothOn", {}, false},
                      HalvesCase{"RightOn", {{"Left", -290}}, false},
                      HalvesCase{"LeftOn", {{"Right", 290}}, false},
                      HalvesCase{"BothOff", {{"Left", -290}, {"Right", 290}}, true},
                      HalvesCase{"OffAndBackOn", {{"Left", -290}, {"Left", 0}}, false},
                      // Dragged about on him, a half is still on him.
                      HalvesCase{"MovedOnHim", {{"Left", 0}, {"Right", 0}}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(Level44Play, CleanedHalvesFadeAwayAndCanNoLongerBeDragged) {
    DropTheEgg();
    ASSERT_TRUE(DragOff("Left", -290));
    EXPECT_NE(Find("Left")->GetComponent<MoveTrigger>(), nullptr) << "one still on him";
    ASSERT_TRUE(DragOff("Right", 290));
    // Two frames are enough for the level to react, yet short enough that the fading halves still
    // exist. The loop below dereferences Find(half), which returns null once the fade is over.
    g().Frames(2);
    EXPECT_EQ(person->countEggInside, 0);
    EXPECT_TRUE(game44->isCanShake) << "the shake is armed again";
    EXPECT_EQ(Face(), person->sad3.get());
    for (const char* half : {"Left", "Right"})
        EXPECT_EQ(Find(half)->GetComponent<MoveTrigger>(), nullptr) << half;
    g().Wait(1);
    EXPECT_EQ(Find("Left"), nullptr);
    EXPECT_EQ(Find("Right"), nullptr);
    EXPECT_EQ(g().Count("win"), 0) << "cleaning alone does not win";
}

TEST_F(Level44Play, TheWinningShakeWinsOnceHoweverLongItLasts) {
    DropTheEgg();
    ASSERT_TRUE(DragOff("Left", -290));
    ASSERT_TRUE(DragOff("Right", 290));
    g().Wait(1);
    // Together the two shakes last 2.5 seconds, far longer than the delay before the win, so a
    // level that answered every shaken frame, or the second shake, would count more than one win.
    g().Shake(1.5);
    g().Shake(1);
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
}

TEST_F(Level44Play, TheDelayedWinOfAGoneLevelObjectNeverComes) {
    DropTheEgg();
    ASSERT_TRUE(DragOff("Left", -290));
    ASSERT_TRUE(DragOff("Right", 290));
    g().Wait(1);
    // The shake has to be this short: the half-second shake used elsewhere could use up the delay
    // before the reload, and the win would then be a proper one.
    g().Shake(0.1);
    // Within the half second before the tick, the level object goes.
    LevelManager::Instance->LoadCurrentLevel(true);
    ASSERT_TRUE(g().WaitFor("level", 5));
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_FALSE(g().Logged("MissingReference"));
    EXPECT_FALSE(Shown("Egg")) << "the new egg waits in its nest";
}

// Level46 ------------------------------------------------------------------------------------

class Level46Play : public LevelPlayTest {
protected:
    // Same order as for Level 44: load first, then look up, and stop the test here if a component
    // is absent. Both pointers belong to this load of the level, so after a reload they must be
    // fetched anew.
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(46);
        lapt = Get<Level46::Lapt>("Laptop");
        cop = Get<Level46::Cop>("Guard");
        ASSERT_NE(lapt, nullptr);
        ASSERT_NE(cop, nullptr);
    }
    // Each pass is a touch of its own, ending 160 to the side of the laptop. The selector is
    // resolved again for each drag, so the swipe follows the laptop as it sinks. A failed ASSERT
    // leaves only this helper, not the calling test.
    void SwipeLaptop(int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(g().Drag("name:Laptop", {{"at", "name:Laptop"}, {"offset", {160, 0}}}, 0.3))
                << g().failure();
            g().Wait(0.3);
        }
    }
    // The crate opened and the phone turned over: the hammer out of the crate.
    void BringTheHammer() {
        // The lid must be opened before the phone is turned, because a shut crate holds the hammer
        // back. The 1.3 seconds upside down give the hammer time to come out and slide to the
        // middle, where the tests tap it.
        ASSERT_TRUE(g().Tap("name:Lid"));
        g().Wait(0.3);
        g().UpsideDown();
        g().Wait(1.3);
        g().Upright();
    }
    float LaptopY() { return Find("Laptop")->transform()->position().y; }

    Level46::Lapt* lapt = nullptr;
    Level46::Cop* cop = nullptr;
};

// The counter runs down from 4 and stops at 0: one swipe leaves 3, three leave 1, and four, five
// or seven leave 0. The storm is expected exactly when it has reached 0.
struct SwipesCase {
    int swipes;
    int countLeft;
    bool storm;
};

class Level46Swipes : public Level46Play, public ::testing::WithParamInterface<SwipesCase> {};

TEST_P(Level46Swipes, EachSwipeCountsOnceAndTheFourthCallsTheStorm) {
    const float top = LaptopY();
    SwipeLaptop(GetParam().swipes);
    EXPECT_EQ(lapt->countDragLapt, GetParam().countLeft);
    EXPECT_EQ(cop->IsChangeLapt, GetParam().storm);
    EXPECT_EQ(Shown("Storm"), GetParam().storm);
    EXPECT_EQ(Get<engine::Image>("Laptop")->sprite.get() == lapt->whiteLapt.get(),
              GetParam().storm);
    // Each of the first three swipes lowers it a step; the storm moves it no further.
    const int nudges = GetParam().swipes < 4 ? GetParam().swipes : 3;
    // Five swipes, for example, still give three nudges, so the laptop must rest at top - 3 *
    // kNudge. The height is read before the first swipe, as later readings would already include
    // the lowering.
    EXPECT_NEAR(LaptopY(), top - nudges * Level46::Lapt::kNudge, 1e-3);
    EXPECT_EQ(g().Count("win") + g().Count("lose"), 0);
}

INSTANTIATE_TEST_SUITE_P(Level46, Level46Swipes,
                         ::testing::Values(SwipesCase{1, 3, false}, SwipesCase{3, 1, false},
                                           SwipesCase{4, 0, true}, SwipesCase{5, 0, true},
                                           SwipesCase{7, 0, true}),
                         [](const auto& info) {
                             // The swipe count alone names the case, so two cases with the same
                             // number of swipes would clash.
                             return std::to_string(info.param.swipes) + "Swipes";
                         });

// The finger runs right, left and right again without being lifted. The counter may fall only from
// 4 to 3; counting moves or turns of direction would take it lower.
TEST_F(Level46Play, OneLongDragWithManyMovesCountsOnce) {
    ASSERT_TRUE(g().Do({{"stroke",
                         {"name:Laptop",
                          {{"at", "name:Laptop"}, {"offset", {150, 0}}},
                          {{"at", "name:Laptop"}, {"offset", {-150, 0}}},
                          {{"at", "name:Laptop"}, {"offset", {150, 0}}}}},
                        {"duration", 0.8}}))
        << g().failure();
    EXPECT_EQ(lapt->countDragLapt, 3);
}

TEST_F(Level46Play, NoHammerWhileTheCrateIsShutAndItComesOnceItIsOpened) {
    g().UpsideDown();
    g().Wait(1);
    EXPECT_FALSE(Shown("Hammer")) << "the lid keeps it in";
    ASSERT_TRUE(Shown("Crate/Lid"));
    g().Upright();
    g().Wait(0.3);
    ASSERT_TRUE(g().Tap("name:Lid"));
    g().Wait(0.3);
    EXPECT_FALSE(Shown("Hammer")) << "an open crate alone lets nothing out";
    g().UpsideDown();
    g().Wait(1.3);
    ASSERT_TRUE(Shown("Hammer"));
    EXPECT_NEAR(Find("Hammer")->transform()->position().x, 0, 1e-3) << "slid to the middle";

    // Turned over again, it does not come a second time.
    const Vector3 at = Find("Hammer")->transform()->position();
    // The phone has to go upright first so that the next UpsideDown is a new turn. The position
    // taken before it is the reference: a hammer released again would have left the middle.
    g().Upright();
    g().Wait(0.3);
    g().UpsideDown();
    g().Wait(1.3);
    const Vector3 still = Find("Hammer")->transform()->position();
    EXPECT_NEAR(still.x, at.x, 1e-3);
    EXPECT_NEAR(still.y, at.y, 1e-3);
}

// IsCanMove is true while the guard waits and false during a round, so the first loop waits for
// the start and the second for the return. Both loops have a frame limit, so a guard who never
// moves fails the test instead of hanging it.
TEST_F(Level46Play, TheGuardWalksHisRoundAndComesBack) {
    const Vector3 start = cop->transform()->position();
    const Vector3 end = Find("PatrolEnd")->transform()->position();
    int frames = 0;
    while (cop->IsCanMove && frames++ < 300) g().Frames(1);
    ASSERT_FALSE(cop->IsCanMove) << "the round never began";
    float farthest = start.x;
    frames = 0;
    while (!cop->IsCanMove && frames++ < 600) {
        g().Frames(1);
        // The round goes towards smaller x, so the minimum over all frames is its turning point,
        // which must match PatrolEnd.
        farthest = std::min(farthest, cop->transform()->position().x);
    }
    ASSERT_TRUE(cop->IsCanMove) << "the round never ended";
    EXPECT_NEAR(farthest, end.x, 1e-3);
    EXPECT_NEAR(cop->transform()->position().x, start.x, 1e-3);
    EXPECT_NEAR(cop->transform()->position().y, start.y, 1e-3);
}

TEST_F(Level46Play, TheHammerSentAfterTheStormStopsTheGuardAndWinsOnce) {
    SwipeLaptop(4);
    BringTheHammer();
    g().Wait(0.5);  // the guard is out on his round
    auto* hamer = Get<Level46::Hamer>("Hammer");
    ASSERT_NE(hamer, nullptr);
    ASSERT_TRUE(g().Tap("name:Hammer"));
    // Taken straight after the tap, so the guard has to stop when the hammer is sent and not only
    // when it lands. The same x is compared again after the win to show that he does not resume
    // his round.
    const Vector3 stopped = cop->transform()->position();
    g().Wait(1);
    EXPECT_NEAR(cop->transform()->position().x, stopped.x, 1e-3) << "he stands still";
    hamer->MoveToCop();  // a second send does nothing
    g().Wait(0.7);
    EXPECT_TRUE(Shown("Guard/Bang")) << "the hammer hit him";
    EXPECT_TRUE(Shown("Lightning"));
    EXPECT_FALSE(Shown("Guard/Shield"));
    ASSERT_TRUE(g().WaitFor("win", 5));
    g().Wait(5);
    EXPECT_NEAR(cop->transform()->position().x, stopped.x, 1e-3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
    EXPECT_EQ(g().Count("reload"), 0);
}

TEST_F(Level46Play, TheHammerSentBeforeTheStormMeetsTheShieldAndReloadsOnce) {
    SwipeLaptop(3);
    BringTheHammer();
    auto* hamer = Get<Level46::Hamer>("Hammer");
    ASSERT_NE(hamer, nullptr);
    ASSERT_TRUE(g().Tap("name:Hammer"));
    hamer->MoveToCop();
    // Just past the length of the throw, so the shield is looked at after the hammer arrives and
    // before the reload replaces the level. Three swipes leave one on the counter, hence no storm
    // and a raised shield.
    g().Wait(Level46::Hamer::kThrowSeconds + 0.1);
    EXPECT_TRUE(Shown("Guard/Shield"));
    ASSERT_TRUE(g().WaitFor("reload", 5));
    g().Wait(3);
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_EQ(g().Count("reload"), 1);
    EXPECT_EQ(g().Count("win"), 0);

    // The new level object starts over, and the old guard's round reaches no one.
    auto* fresh = Get<Level46::Lapt>("Laptop");
    ASSERT_NE(fresh, nullptr);
    // A fresh counter stands at 4 again. The component had to be looked up anew, because lapt
    // still points into the level that was replaced.
    EXPECT_EQ(fresh->countDragLapt, 4);
    EXPECT_FALSE(Shown("Hammer"));
    EXPECT_TRUE(Shown("Crate/Lid"));
    // Six quiet seconds give calls left over from the old level time to come due; one that reached
    // a destroyed object would show up in the log.
    g().Wait(6);
    EXPECT_FALSE(g().Logged("MissingReference"));
}

}  // namespace
}  // namespace level_play
