// Levels 120, 122 and 124 played with real touches and the phone turned over: Dad's water gun
// behind the sofa, the elephant's key in the gift box and the gift stuck in the stocking.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/Level120/GamePlay.h"
#include "levels/Level122/GamePlay.h"
#include "levels/Level124/GamePlay.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"
#include "toolkit/MObject.h"
#include "toolkit/MoveTrigger.h"

namespace level_play {
namespace {

using engine::Vector3;

// Pixels of a point of the 1080 x 1920 reference canvas (origin at its centre).
nlohmann::json At(float x, float y) { return {540 + x, 960 - y}; }

float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

// The phone held upside down long enough for a slide, then upright again.
void TurnOver(testing_support::GameHarness& g) {
    // A full second upside down covers the slide; a test that has to look at the middle of a slide
    // turns the phone itself instead of calling this.
    g.UpsideDown();
    g.Wait(1);
    g.Upright();
    g.Wait(0.2);
}

// Level120 -----------------------------------------------------------------------------------

class Sensor120Play : public LevelPlayTest {
protected:
    void SetUp() override {
        // The components looked up below belong to the started level, so the base fixture and
        // StartLevel go first. A failed ASSERT here keeps the test body from running with null
        // pointers.
        LevelPlayTest::SetUp();
        StartLevel(120);
        game = levelRoot()->GetComponent<Level120::GamePlay>();
        men = Get<Level120::Men>("name:Men");
        ASSERT_NE(game, nullptr);
        ASSERT_NE(men, nullptr);
    }
    // Looked up by name on each call and not kept in a field, so that after a reload it gives the
    // gun of the new level. `game` and `men` are not refreshed that way.
    engine::Transform* Gun() { return Find("name:Gun")->transform(); }
    MoveTrigger* GunDrag() { return Get<MoveTrigger>("name:Gun"); }

    Level120::GamePlay* game = nullptr;
    Level120::Men* men = nullptr;
};

TEST_F(Sensor120Play, TheGunSlidesOutOnceAndOnlyUpsideDown) {
    const Vector3 home = Gun()->position();
    // The touch itself succeeds, so Drag returns true; that the gun is stuck shows only in its
    // unchanged position.
    ASSERT_TRUE(g().Drag("name:Gun", "name:DadFace", 0.5));
    g().Wait(0.5);
    EXPECT_LT(Distance(Gun()->position(), home), 1e-3f) << "stuck behind the sofa";
    EXPECT_FALSE(GunDrag()->enabled());

    // Tilted or lying flat, the phone lets nothing out.
    g().TiltLeft();
    g().Wait(0.5);
    g().FaceDown();
    g().Wait(0.5);
    // Neither position may set the flag, or the real turn below would find the one slide already
    // used up.
    EXPECT_FALSE(game->_isAccen);

    TurnOver(g());
    const Vector3 out = Gun()->position();
    EXPECT_NEAR(out.x, home.x, 1e-3f) << "straight up";
    // The slide ends at the height of the object Point while x keeps its starting value.
    EXPECT_NEAR(out.y, Find("Point")->transform()->position().y, 1e-3f);
    EXPECT_TRUE(GunDrag()->enabled());
    EXPECT_EQ(Gun()->parent(), Find("Front")->transform()) << "drawn above the sofa";

    // Dropped on the girl, then the phone turned again: it stays where it was dropped.
    ASSERT_TRUE(g().Drag("name:Gun", "name:Girl", 0.5));
    g().Wait(0.5);
    const Vector3 dropped = Gun()->position();
    // Proves that the drag really moved the gun; otherwise the check after the second turn would
    // hold for a gun that never left its place.
    EXPECT_GT(Distance(dropped, out), 0.5f) << "it was dragged";
    TurnOver(g());
    EXPECT_LT(Distance(Gun()->position(), dropped), 1e-3f);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 0) << "a miss shows no cross";
}

struct GunDrop {
    std::string name;
    // Either a selector string such as "name:Girl" or a pixel position made by At().
    nlohmann::json to;
    bool wins;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which Sensor120Play
// already brings.
class Sensor120Drops : public Sensor120Play, public ::testing::WithParamInterface<GunDrop> {};

TEST_P(Sensor120Drops, OnlyTheGunLetGoOnDadWins) {
    // The gun cannot be dragged until the turn has let it out, so this comes before every drop.
    TurnOver(g());
    ASSERT_TRUE(g().Drag("name:Gun", GetParam().to, 0.6)) << g().failure();
    g().Wait(3);
    const bool wins = GetParam().wins;
    EXPECT_EQ(g().Count("win"), wins ? 1 : 0);
    EXPECT_EQ(g().Count("lose"), 0);
    EXPECT_EQ(Shown("name:Gun"), !wins) << "Dad holds it";
    // Compares sprite identity with `wins`, so both directions are checked: the picture changes on
    // a win and must stay unchanged on a miss.
    EXPECT_EQ(Get<engine::Image>("name:Men")->sprite.get() == men->imgMenGun.get(), wins);
    EXPECT_EQ(Get<engine::Image>("name:Girl")->sprite.get() == men->imgGirlScare.get(), wins);
    EXPECT_EQ(g().Logged("Winer"), wins);
}

// The wall point At(-300, 420) is pixel (240, 540), away from the named targets. A miss there must
// count neither as a win nor as a mistake.
INSTANTIATE_TEST_SUITE_P(Sensor120, Sensor120Drops,
                         ::testing::Values(GunDrop{"OnDad", "name:DadFace", true},
                                           GunDrop{"OnDadsShirt", "name:DadBody", true},
                                           GunDrop{"OnTheGirl", "name:Girl", false},
                                           GunDrop{"OnTheWall", At(-300, 420), false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Sensor120Play, MissedFirstTheGunCanStillBeGivenToDad) {
    TurnOver(g());
    // Over Dad and away again before the release: only where it is let go counts.
    ASSERT_TRUE(g().Do({{"stroke", {"name:Gun", "name:DadFace", "name:Girl"}}, {"duration", 1}}))
        << g().failure();
    g().Wait(1);
    // Passing over Dad with the gun still held must leave no mark, or the release on the girl
    // would have won.
    EXPECT_FALSE(men->_isTrigger);
    EXPECT_EQ(g().Count("win"), 0);
    ASSERT_TRUE(g().Drag("name:Gun", "name:DadFace", 0.6));
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
}

TEST_F(Sensor120Play, ASlideLeftRunningByAReloadDoesNotReachTheNewLevel) {
    g().UpsideDown();
    // Three frames are enough to start the slide but not to finish it, so the reload comes while
    // it is running.
    g().Frames(3);
    LevelManager::Instance->LoadCurrentLevel(true);
    // Upright again before the new level is waited for, so that the same turn does not free the
    // new gun as well.
    g().Upright();
    ASSERT_TRUE(g().WaitFor("level", 5));
    g().Wait(1);
    // A slide that outlived its level would touch destroyed objects and show up in the log.
    EXPECT_FALSE(g().Logged("MissingReference"));
    EXPECT_FALSE(GunDrag()->enabled()) << "the new gun is still stuck";
    EXPECT_NE(Gun()->parent(), Find("Front")->transform());
}

// Level122 -----------------------------------------------------------------------------------

class Sensor122Play : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(122);
        game = levelRoot()->GetComponent<Level122::GamePlay>();
        elephant = Get<Level122::Elephent>("name:Elephant");
        box = Get<Level122::Box>("name:Box");
        ASSERT_NE(game, nullptr);
        ASSERT_NE(elephant, nullptr);
        ASSERT_NE(box, nullptr);
        // Taken before any touch, as the place the box has to return to after a drag.
        boxHome = BoxAt();
    }
    // Local position, so the distances in these tests are in the units of the box's parent; Key()
    // is compared in world positions instead.
    Vector3 BoxAt() { return box->transform()->localPosition(); }
    // Open means that the box shows its `img` sprite; there is no separate flag to read.
    bool BoxOpen() { return Get<engine::Image>("name:Box")->sprite.get() == box->img.get(); }
    engine::Transform* Key() { return game->key->transform(); }
    // The box opened and the key shaken out of it.
    void FreeTheKey() {
        // The order matters: a turn leaves the key where it is as long as the box is closed.
        ASSERT_TRUE(g().Tap("name:Box"));
        g().Wait(0.3);
        TurnOver(g());
        ASSERT_TRUE(Get<MoveTrigger>("name:Key")->enabled());
    }

    Level122::GamePlay* game = nullptr;
    Level122::Elephent* elephant = nullptr;
    Level122::Box* box = nullptr;
    Vector3 boxHome;
};

TEST_F(Sensor122Play, TheKeyFallsOutOnlyFromTheOpenBoxAndOnce) {
    // This turn must not use up the single fall of the key, as the same phone movement has to work
    // once the box is open.
    TurnOver(g());
    EXPECT_FALSE(game->_isAccen) << "the closed box keeps it";
    EXPECT_FALSE(Shown("name:Key"));

    ASSERT_TRUE(g().Tap("name:Box"));
    g().Wait(0.3);
    EXPECT_TRUE(BoxOpen());
    EXPECT_TRUE(Shown("name:Key"));
    // The visible key lies over the box; if it took touches now, it would catch taps meant for the
    // box.
    EXPECT_FALSE(Get<engine::Image>("name:Key")->raycastTarget) << "taps go to the box";

    TurnOver(g());
    // After the fall the key rests at pointMove under a new parent, and takes touches so that it
    // can be dragged.
    EXPECT_LT(Distance(Key()->position(), game->pointMove->position()), 1e-3f);
    EXPECT_EQ(Key()->parent(), game->transformPr.get());
    EXPECT_TRUE(Get<engine::Image>("name:Key")->raycastTarget);
    EXPECT_TRUE(Get<engine::Image>("name:Tag")->raycastTarget);

    ASSERT_TRUE(g().Drag("name:Key", At(-250, 400), 0.5));
    g().Wait(0.5);
    // The key was moved away from pointMove first, so a repeated fall would be seen as a jump
    // back.
    const Vector3 dropped = Key()->position();
    TurnOver(g());
    EXPECT_LT(Distance(Key()->position(), dropped), 1e-3f) << "a second turn does nothing";
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 0);
}

TEST_F(Sensor122Play, TheOpenBoxAnswersEveryReleaseWithTheCrossAndGoesHome) {
    ASSERT_TRUE(g().Tap("name:Box"));
    g().Wait(0.3);
    ASSERT_TRUE(BoxOpen());
    EXPECT_EQ(g().Count("lose"), 0) << "opening it is no mistake";

    ASSERT_TRUE(g().Tap("name:Box"));
    g().Wait(0.6);
    EXPECT_EQ(g().Count("lose"), 1);

    ASSERT_TRUE(g().Drag("name:Box", At(0, -200), 0.5));
    // Measured one frame after the release, before the box has had time to go home; later the
    // distance would be zero and the drag unproven.
    g().Frames(1);
    EXPECT_GT(Distance(BoxAt(), boxHome), 10) << "it was dragged away";
    g().Wait(0.6);
    // The count adds up over the test: one cross for the tap on the open box and one for this
    // drag.
    EXPECT_EQ(g().Count("lose"), 2);
    EXPECT_LT(Distance(BoxAt(), boxHome), 1e-3f) << "back in its place";
    EXPECT_EQ(g().Count("win"), 0);
}

TEST_F(Sensor122Play, DraggingTheClosedBoxDoesNotOpenIt) {
    ASSERT_TRUE(g().Drag("name:Box", At(0, -200), 0.5));
    g().Wait(0.6);
    // A drag on the closed box already costs a cross, while the tap that opens it costs none, so
    // the count must still be 1 at the end.
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_LT(Distance(BoxAt(), boxHome), 1e-3f);
    EXPECT_FALSE(BoxOpen());
    EXPECT_FALSE(Shown("name:Key"));
    // Left alone, a tap still opens it.
    ASSERT_TRUE(g().Tap("name:Box"));
    g().Wait(0.3);
    EXPECT_TRUE(BoxOpen());
    EXPECT_EQ(g().Count("lose"), 1);
}

TEST_F(Sensor122Play, TheKeyLetGoOffTheElephantWaitsToBeGiven) {
    FreeTheKey();
    ASSERT_TRUE(g().Drag("name:Key", At(-250, 400), 0.5));
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 0);
    // A release away from the elephant must leave the flag down, or the second drag could no
    // longer win.
    EXPECT_FALSE(elephant->_istrigger);
    ASSERT_TRUE(g().Drag("name:Key", "name:Elephant", 0.6));
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    // After the win the key ends at the elephant's pointKey, not where the finger let go.
    EXPECT_LT(Distance(Key()->position(), elephant->pointKey->position()), 1e-3f);
}

TEST_F(Sensor122Play, TwoReleasesOnTheElephantWinOnce) {
    FreeTheKey();
    ASSERT_TRUE(g().Drag("name:Key", "name:Elephant", 0.6));
    // A second release comes while the key is on its way to the trunk.
    Get<MoveTrigger>("name:Key")->onEndDrag.Invoke();
    g().Frames(5);
    // Input is closed at the first release: the key cannot be picked up again.
    ASSERT_TRUE(g().Drag("name:Key", At(-250, 400), 0.2));
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_LT(Distance(Key()->position(), elephant->pointKey->position()), 1e-3f);
}

// Level124 -----------------------------------------------------------------------------------

class Sensor124Play : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(124);
        game = levelRoot()->GetComponent<Level124::GamePlay>();
        ASSERT_NE(game, nullptr);
        // giftTrans is checked here because Gift() hands it out and the tests use it without a
        // further check.
        ASSERT_NE(game->giftTrans, nullptr);
    }
    engine::RectTransform* Gift() { return game->giftTrans.get(); }
    Vector3 StockingAt() { return Find("Tat")->transform()->position(); }

    Level124::GamePlay* game = nullptr;
};

TEST_F(Sensor124Play, BeforeTheTurnTheGiftStaysInTheStocking) {
    // The gift is an inactive object until the turn, so neither touching the stocking nor dragging
    // it may bring it out.
    EXPECT_FALSE(Gift()->gameObject()->activeSelf());
    ASSERT_TRUE(g().Tap("name:Tat"));
    ASSERT_TRUE(g().Drag("name:Tat", At(-200, -100), 0.5));
    g().Wait(1.5);
    EXPECT_FALSE(Gift()->gameObject()->activeSelf());
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 0);
}

TEST_F(Sensor124Play, TurnedOverTheGiftComesOutOnceAndIsTakenOnce) {
    // Not done with TurnOver(), since the checks that follow need the gift while it is still
    // rising.
    g().UpsideDown();
    g().Frames(2);
    const Vector3 mouth = Find("Tat/Mouth")->transform()->position();
    ASSERT_TRUE(Gift()->gameObject()->activeSelf());
    // The stocking and the gift share a parent: the gift shows up at the stocking's top.
    const float startY = Get<engine::RectTransform>("Tat")->anchoredPosition().y +
                         Get<engine::RectTransform>("Tat/Mouth")->anchoredPosition().y;
    // Only x is compared with the mouth, because the height is already changing two frames after
    // the turn.
    EXPECT_NEAR(Gift()->position().x, mouth.x, 1e-3f);
    EXPECT_FALSE(Gift()->GetComponent<engine::Image>()->raycastTarget) << "not while it rises";
    g().Wait(1);
    g().Upright();
    // The rise is measured from the mouth: the stocking's anchored y plus the mouth's own offset
    // inside it, plus kRise.
    EXPECT_NEAR(Gift()->anchoredPosition().y, startY + Level124::GamePlay::kRise, 1e-2f);
    EXPECT_TRUE(Gift()->GetComponent<engine::Image>()->raycastTarget);

    // The stocking hangs still now, and a second turn moves nothing.
    const Vector3 stocking = StockingAt();
    ASSERT_TRUE(g().Drag("name:Tat", At(-300, -100), 0.5));
    g().Wait(1.2);
    // Once the gift is out the stocking no longer follows the finger, though Drag still returns
    // true.
    EXPECT_LT(Distance(StockingAt(), stocking), 1e-3f);
    TurnOver(g());
    // A second turn must not add another kRise to the height.
    EXPECT_NEAR(Gift()->anchoredPosition().y, startY + Level124::GamePlay::kRise, 1e-2f);
    EXPECT_EQ(g().Count("win"), 0) << "out is not yet taken";

    ASSERT_TRUE(g().Tap("name:Gift"));
    // The tap takes the gift and this call takes it again at once; together they may give one win.
    game->TakeGift();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
}

TEST_F(Sensor124Play, TheGiftCannotBeTakenBeforeItIsOut) {
    // Called directly, since the gift is inactive before the turn and a touch could not reach it.
    game->TakeGift();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 0);
}

}  // namespace
}  // namespace level_play
