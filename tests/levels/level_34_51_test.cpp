// Levels 34 and 51 played with real touches, both scenes of each: the girls brought under the
// man's umbrella and the hands that link, the cat that waits for the mouse and the officer who
// must see the thief in the act.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Selectors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "levels/Level34/Level34.h"
#include "levels/Level51/Level51.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"
#include "toolkit/MObject.h"
#include "toolkit/TriggerElement.h"

namespace level_play {
namespace {

using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

// Carries the loading, dragging and reading steps that the four level fixtures below build on.
// Each fixture's SetUp runs this base first, then loads its scene, then looks up components,
// because they exist only once the scene is there. The tests move objects by touch, or call a
// component directly where a touch could not set up the case, and then read event counts and
// component state. Cached pointers belong to the loaded scene, so anything needed after a reload
// is looked up again.
class TwoScenes : public LevelPlayTest {
protected:
    // The second scene of `dev`, through the development route at the level's store level.
    void StartDesignB(int dev) {
        // The level is started the ordinary way first, then its second scene is loaded over it by
        // path: dev 34 gives "LevelData/Level34B". A failed ASSERT leaves just this helper, not
        // the calling SetUp, which is why the fixtures check their pointers themselves.
        StartLevel(dev);
        g().StartAtLevelObject("LevelData/Level" + std::to_string(dev) + "B",
                               StoreLevelOfCanvasDev(dev));
        ASSERT_TRUE(g().WaitFor("level", 5)) << "the second scene never loaded";
        g().Frames(2);
    }
    // Script pixels of a selector, moved by `offset` script pixels.
    json At(const std::string& selector, Vector2 offset = {}) {
        auto p = engine::ScreenPointOf(Find(selector));
        EXPECT_TRUE(p.has_value()) << selector;
        // A selector with no screen point is reported above and falls back to the zero point, so
        // the empty optional is not read. The offset is added after the conversion and y grows
        // downwards: {0, -40} means 40 script pixels higher.
        const Vector2 s = engine::ToScriptPixels(p.value_or(Vector2{})) + offset;
        return json::array({s.x, s.y});
    }
    // The 0.3 s after the release lets snaps and triggers act before the caller looks. It also
    // counts in every timed test: a 0.5 s drag takes 0.8 s in all.
    void DragTo(const std::string& what, const json& to, double seconds = 0.6) {
        ASSERT_TRUE(g().Drag(what, to, seconds)) << g().failure();
        g().Wait(0.3);
    }
    Vector3 Where(const std::string& selector) { return Find(selector)->transform()->position(); }
    // Reloads the level at once, as a loss would.
    void Reload() {
        // Pointers taken before this call refer to the old level's objects and must not be used
        // after it.
        LevelManager::Instance->LoadCurrentLevel(true);
        ASSERT_TRUE(g().WaitFor("level", 5));
        g().Frames(2);
    }
};

// Level34, the girls and the man --------------------------------------------------------------

class Level34Umbrella : public TwoScenes {
protected:
    void SetUp() override {
        TwoScenes::SetUp();
        StartLevel(34);
        men = Get<Level34::Men>("name:Men");
        ASSERT_NE(men, nullptr);
    }
    // Looks the image up at each call, so the answer is the state at that moment.
    bool ManTappable() { return Get<engine::Image>("name:Men")->raycastTarget; }
    Level34::Men* men = nullptr;
};

TEST_F(Level34Umbrella, OneGirlLeavesTheManUntappableAndTheSecondMakesTheTapWin) {
    EXPECT_FALSE(ManTappable());
    DragTo("name:Girl1", At("name:PointLeft"));
    EXPECT_EQ(men->countGirl, 1);
    EXPECT_FALSE(ManTappable());
    // A true result means that the touch was played, not that the man took it: it is true here
    // while he is untappable. The two seconds that follow give a wrong win time to show.
    ASSERT_TRUE(g().Tap("name:Men"));
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_FALSE(Shown("name:OpenUmbrella"));

    DragTo("name:Girl2", At("name:PointRight"));
    EXPECT_EQ(men->countGirl, 2);
    EXPECT_TRUE(ManTappable());
    ASSERT_TRUE(g().Tap("name:Men"));
    EXPECT_TRUE(g().WaitFor("win", 5));
    EXPECT_TRUE(Shown("name:OpenUmbrella"));
    EXPECT_FALSE(Shown("Men/ClosedUmbrella"));
}

TEST_F(Level34Umbrella, TheGirlsDoNotCountEachOther) {
    // Puts one girl right on top of the other, away from the man, so any count above 0 could come
    // only from the girls themselves.
    DragTo("name:Girl2", At("name:Girl1"));
    EXPECT_EQ(men->countGirl, 0) << "only the man's zone counts";
}

TEST_F(Level34Umbrella, AGirlLetGoNearHerPlaceStepsOntoIt) {
    // Lets go 40 script pixels above the point. The 1e-3 tolerance below is far tighter than that
    // gap, so the test passes only if she was moved onto the point after the release.
    DragTo("name:Girl1", At("name:PointLeft", {0, -40}));
    EXPECT_EQ(men->countGirl, 1);
    const Vector3 left = Where("name:PointLeft"), placed = Where("name:Girl1");
    EXPECT_NEAR(placed.x, left.x, 1e-3);
    EXPECT_NEAR(placed.y, left.y, 1e-3);
}

TEST_F(Level34Umbrella, AGirlTakenAwayAgainLowersTheCount) {
    DragTo("name:Girl1", At("name:PointLeft"));
    DragTo("name:Girl2", At("name:PointRight"));
    ASSERT_EQ(men->countGirl, 2);
    // The count must go from 2 back to 1 and take the man's tap away with it; a count that only
    // grew would leave the win open with one girl gone.
    DragTo("name:Girl1", json::array({300, 500}));
    EXPECT_EQ(men->countGirl, 1);
    EXPECT_FALSE(ManTappable());
    ASSERT_TRUE(g().Tap("name:Men"));
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 0);
}

// Level34, hand in hand -----------------------------------------------------------------------

class Level34Hands : public TwoScenes {
protected:
    void SetUp() override {
        TwoScenes::SetUp();
        StartDesignB(34);
        boy = Get<Level34::MovingObject>("name:Boy");
        ASSERT_NE(boy, nullptr);
    }
    Level34::MovingObject* boy = nullptr;
};

TEST_F(Level34Hands, MatchingHandsMeetAndLinkTheBodies) {
    // The finger holds the boy's body but aims at the girl's hand, so the check compares the two
    // hands, not the bodies, which stay apart by the length of the arms.
    DragTo("name:Boy", At("Girl/Hand"), 0.8);
    const Vector3 boyHand = Where("Boy/Hand"), girlHand = Where("Girl/Hand");
    EXPECT_NEAR(boyHand.x, girlHand.x, 1e-3) << "the hands meet";
    EXPECT_NEAR(boyHand.y, girlHand.y, 1e-3);
    EXPECT_TRUE(Get<Follower>("name:Boy")->isConnected);
    EXPECT_TRUE(Get<Follower>("name:Girl")->isConnected);
    EXPECT_TRUE(g().WaitFor("win", 5));
}

TEST_F(Level34Hands, HandsWhoseKindsDoNotListEachOtherDoNothing) {
    // Both lists are emptied before the drag, so neither hand accepts the other, while the drag
    // itself is the same one that links them in the test above.
    for (const char* kind : {"Kinds/BoyHand", "Kinds/GirlHand"})
        Get<TriggerElement>(kind)->interactableElements.clear();
    const Vector3 girlAt = Where("name:Girl");
    DragTo("name:Boy", At("Girl/Hand"), 0.8);
    EXPECT_NEAR(Where("name:Girl").x, girlAt.x, 1e-3);
    EXPECT_FALSE(Get<Follower>("name:Boy")->isConnected);
    EXPECT_FALSE(Get<Follower>("name:Girl")->isConnected);
}

TEST_F(Level34Hands, ALiftStopsTheBodyAtOnceShortOfTheFinger) {
    const Vector3 start = Where("name:Boy");
    // A quick long drag: the body lags behind the finger when it is lifted.
    ASSERT_TRUE(g().Drag("name:Boy", json::array({540, 1500}), 0.05)) << g().failure();
    // Read straight after the lift, which is why the drag is called directly: DragTo would wait
    // 0.3 s first and hide a body that was still gliding. The check against the start proves that
    // it had moved at all.
    const Vector3 lifted = Where("name:Boy");
    g().Wait(0.5);
    const Vector3 later = Where("name:Boy");
    EXPECT_NE(lifted.y, start.y);
    EXPECT_FLOAT_EQ(later.x, lifted.x);
    EXPECT_FLOAT_EQ(later.y, lifted.y);
    EXPECT_FALSE(boy->CanMove());
}

TEST_F(Level34Hands, AFreezingHandStopsTheBodyThatTouchesIt) {
    // The component goes on the girl's hand at run time. It must disable the mover of the boy who
    // touches it and leave that of the girl who carries it.
    Find("Girl/Hand")->AddComponent<Level34::StopOtherObject>();
    DragTo("name:Boy", At("Girl/Hand"), 0.8);
    EXPECT_FALSE(boy->enabled());
    EXPECT_FALSE(boy->CanMove());
    EXPECT_TRUE(Get<Level34::MovingObject>("name:Girl")->enabled()) << "only the one touching";
}

struct DropCase {
    std::string name;
    // Sets whether the boy's mover is enabled before the drop.
    bool bodyMoves;
    // Expected both of the pilot's own flag and of the height he loses.
    bool drops;
};

class Level34PilotDrop : public Level34Hands, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Level34PilotDrop, APilotFallsOnlyFromABodyStillFreeToMove) {
    // The pilot shares the boy's object with the mover, so switching that mover on or off decides
    // whether he may fall.
    auto* pilot = Find("name:Boy")->AddComponent<Level34::Pilot>();
    boy->SetEnabled(GetParam().bodyMoves);
    const float y = Where("name:Boy").y;
    pilot->Drop();
    g().Wait(0.2);
    EXPECT_EQ(pilot->IsDropped(), GetParam().drops);
    // A fall counts only when it is more than 1 unit within the 0.2 s: from y = 5 he must be below
    // 4. The frozen row expects false on both sides of the comparison.
    EXPECT_EQ(Where("name:Boy").y < y - 1, GetParam().drops);
}

// The row's name becomes the last part of the test's name, so it must be unique and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Level34, Level34PilotDrop,
                         ::testing::Values(DropCase{"FreeBody", true, true},
                                           DropCase{"FrozenBody", false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Level34Hands, AConnectedFollowerKeepsItsOffsetOnlyWhileFollowing) {
    auto* follower = Get<Follower>("name:Girl");
    // Connecting and following are separate steps. The gap is measured here, the drag then changes
    // it, and one frame after StartFollow it must be back to the measured value.
    follower->ConnectWithOther();
    const Vector3 offset = Where("name:Boy") - Where("name:Girl");
    DragTo("name:Boy", json::array({400, 1300}));
    EXPECT_NE((Where("name:Boy") - Where("name:Girl")).x, 0) << "not following yet";
    follower->StartFollow();
    g().Frames(1);
    const Vector3 now = Where("name:Boy") - Where("name:Girl");
    EXPECT_NEAR(now.x, offset.x, 1e-3);
    EXPECT_NEAR(now.y, offset.y, 1e-3);
    follower->Unfollow();
    g().Frames(1);  // a follower with no leader stays put
}

// Level51, the cat, the cheese and the mouse --------------------------------------------------

class Level51Mouse : public TwoScenes {
protected:
    void SetUp() override {
        TwoScenes::SetUp();
        StartLevel(51);
        play = levelRoot()->GetComponent<Level51::GamePlay>();
        ASSERT_NE(play, nullptr);
    }
    // The winning order is cover the cat, drop the cheese, then uncover the cat while the mouse is
    // out. The tests below break that order one step at a time.
    void CoverCat() { DragTo("name:Box", At("name:Cat")); }
    void UncoverCat() { DragTo("name:Box", json::array({290, 860}), 0.3); }
    void DropCheese() { DragTo("name:Cheese", At("name:Hole")); }
    Level51::GamePlay* play = nullptr;
};

TEST_F(Level51Mouse, TheCheeseDroppedByTheHoleStaysThere) {
    DropCheese();
    EXPECT_TRUE(play->isCheeseDropped);
    EXPECT_FALSE(Get<MObject>("name:Cheese")->enabled());
    EXPECT_FALSE(play->IsMouseMoved) << "the mouse stays in while it sees the cat";
}

TEST_F(Level51Mouse, TheCheeseLetGoAwayFromTheHoleIsNoDrop) {
    DragTo("name:Cheese", json::array({740, 1500}));
    EXPECT_FALSE(play->isCheeseDropped);
    EXPECT_TRUE(Get<MObject>("name:Cheese")->enabled());
}

TEST_F(Level51Mouse, TheBoxLetGoByTheHoleIsNoCheese) {
    // Same spot as the cheese's drop but another object, so this checks what was released and not
    // where.
    DragTo("name:Box", At("name:Hole"));
    EXPECT_FALSE(play->isCheeseDropped);
    EXPECT_TRUE(Get<MObject>("name:Box")->enabled());
}

TEST_F(Level51Mouse, UncoveringTheCatBeforeTheCheeseDoesNothing) {
    CoverCat();
    UncoverCat();
    g().Wait(4);
    EXPECT_FALSE(play->IsMouseMoved);
    EXPECT_EQ(g().Count("win") + g().Count("lose"), 0);
}

TEST_F(Level51Mouse, TheBoxShiftedOverTheCatWhileTheMouseIsOutDoesNotStopIt) {
    CoverCat();
    DropCheese();
    ASSERT_TRUE(play->IsMouseMoved);
    // A shift of 30 by 20 script pixels keeps the box over the cat, so the move must not pass for
    // an uncovering and the round runs on to its loss.
    DragTo("name:Box", At("name:Cat", {30, 20}), 0.3);
    EXPECT_TRUE(g().WaitFor("reload", 6));
    EXPECT_EQ(g().Count("win"), 0);
}

TEST_F(Level51Mouse, OnceTheMouseIsHomeUncoveringTheCatIsTooLate) {
    CoverCat();
    DropCheese();
    // A Ref turns false once its object is destroyed, where the raw pointer would dangle; the
    // level may go away at any frame after the loss.
    engine::Ref<Level51::GamePlay> lost(play);
    engine::Ref<Level51::CatTrigger> cat = play->cat;
    ASSERT_TRUE(g().WaitFor("lose", 6));
    ASSERT_TRUE(lost && cat) << "the level is still there until the cross has gone";
    EXPECT_TRUE(lost->isLost);
    // Set directly because uncovering by touch takes 0.6 s with its wait, and the level might be
    // gone by then.
    cat->IsCovered = false;
    g().Frames(2);
    if (lost) {
        EXPECT_FALSE(lost->isWon);
    }
    EXPECT_TRUE(g().WaitFor("reload", 5));
    EXPECT_EQ(g().Count("win"), 0);
}

TEST_F(Level51Mouse, UncoveringTheCatWhileTheMouseIsOutWinsOnce) {
    CoverCat();
    DropCheese();
    g().Wait(1);
    UncoverCat();
    EXPECT_TRUE(g().WaitFor("win", 5));
    // Long enough for a second win or a late loss to turn up; waiting for the first win alone
    // would miss both.
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0) << "the mouse's way back is called off by the catch";
}

TEST_F(Level51Mouse, AReloadWhileTheMouseIsOutLeavesNothingRunning) {
    CoverCat();
    DropCheese();
    ASSERT_TRUE(play->IsMouseMoved);
    Reload();
    g().Wait(5);
    EXPECT_EQ(g().Count("lose") + g().Count("win"), 0);
    // The cached pointer belongs to the level that was just replaced, so the new one is fetched
    // from the new root.
    auto* fresh = levelRoot()->GetComponent<Level51::GamePlay>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsMouseMoved);
}

// Level51, the officer and the thief ----------------------------------------------------------

class Level51Thief : public TwoScenes {
protected:
    void SetUp() override {
        TwoScenes::SetUp();
        StartDesignB(51);
        thief = Get<Level51::Thief>("name:Thief");
        police = Get<Level51::Police>("name:Police");
        ASSERT_NE(thief, nullptr);
        ASSERT_NE(police, nullptr);
    }
    void TemptThief() { DragTo("name:Wallet", json::array({690, 1160}), 0.5); }
    void ReleaseOfficer() { DragTo("name:Newspaper", json::array({540, 810}), 0.3); }
    Level51::Thief* thief = nullptr;
    Level51::Police* police = nullptr;
};

struct ReleaseCase {
    std::string name;
    bool tempt;
    // Seconds from the wallet leaving the bag to the newspaper leaving the officer.
    double after;
    bool wins;
};

class Level51Release : public Level51Thief, public ::testing::WithParamInterface<ReleaseCase> {};

// Each row must end exactly one way: one win with no loss or reload, or one loss with one reload.
TEST_P(Level51Release, OnlyAReleaseDuringTheStealCatchesTheThief) {
    const ReleaseCase c = GetParam();
    if (c.tempt) TemptThief();
    g().Wait(c.after);
    ReleaseOfficer();
    g().Wait(6);
    EXPECT_EQ(g().Count("win"), c.wins ? 1 : 0);
    EXPECT_EQ(g().Count("lose"), c.wins ? 0 : 1);
    EXPECT_EQ(g().Count("reload"), c.wins ? 0 : 1);
}

// The drag helper adds 0.3 s, so the newspaper starts to move 0.3, 1.3 and 2.8 s after the wallet
// is let go in the three tempted rows. The chance to catch him therefore closes somewhere after
// the 1.3 s start.
INSTANTIATE_TEST_SUITE_P(Level51, Level51Release,
                         ::testing::Values(ReleaseCase{"BeforeTheSteal", false, 0, false},
                                           ReleaseCase{"OnTheWayToTheWallet", true, 0, true},
                                           ReleaseCase{"AtTheWallet", true, 1, true},
                                           ReleaseCase{"TooLate", true, 2.5, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Level51Thief, TheCaughtThiefLooksItAndASecondReleaseDoesNothing) {
    TemptThief();
    ReleaseOfficer();
    EXPECT_TRUE(thief->isCatched);
    EXPECT_FALSE(Shown("Thief/Smile"));
    EXPECT_EQ(Get<engine::Image>("name:Thief")->sprite.get(), thief->_catchedSprite.get());
    // Covers the officer again and then uncovers him, which makes a second release after the thief
    // is already caught.
    DragTo("name:Newspaper", At("name:Police"), 0.3);
    DragTo("name:Newspaper", json::array({540, 810}), 0.3);
    EXPECT_TRUE(g().WaitFor("win", 5));
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
}

TEST_F(Level51Thief, AStealAskedAgainChangesNothing) {
    TemptThief();
    g().Wait(1.2);
    const Vector3 at = Where("name:Thief");
    // The bag is a different target from the wallet, so a steal that started afresh would show as
    // a change in x during the next half second. The single loss at the end shows that the first
    // steal ran on undisturbed.
    thief->Steal(Find("name:Bag")->transform());
    g().Wait(0.5);
    EXPECT_FLOAT_EQ(Where("name:Thief").x, at.x);
    g().Wait(2);
    EXPECT_EQ(g().Count("lose"), 1);
}

TEST_F(Level51Thief, AReloadDuringTheStealLeavesNothingRunning) {
    TemptThief();
    Reload();
    g().Wait(4);
    EXPECT_EQ(g().Count("lose") + g().Count("win"), 0);
    // Looked up again, since the fixture's pointer is to the thief of the old level.
    EXPECT_TRUE(Get<Level51::Thief>("name:Thief")->IsNormal);
}

TEST_F(Level51Thief, AReloadWhileHeRunsOffLeavesNothingRunning) {
    // Releasing the officer with no steal under way leads to a loss, as in the BeforeTheSteal row.
    // The reload comes before that loss is due and must cancel it.
    ReleaseOfficer();
    Reload();
    g().Wait(4);
    EXPECT_EQ(g().Count("lose") + g().Count("win"), 0);
}

}  // namespace
}  // namespace level_play
