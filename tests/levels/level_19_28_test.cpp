// Levels 19 and 28 played with real touches: the teddy given to the girl while a second finger
// holds the wolf, and the dress pulled from the thief once he holds the gold.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Selectors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/Level19/Teddy.h"
#include "levels/Level28/Level28.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"
#include "toolkit/MoveTrigger.h"

namespace level_play {
namespace {

using engine::Vector2;
using engine::Vector3;

// Helpers for gestures where the test needs to stop midway with the finger down. Whole gestures go
// through g().Do, g().Drag or g().Tap instead.
class TwoStepDrags : public LevelPlayTest {
protected:
    Vector2 PointOf(const std::string& selector) {
        auto p = engine::ScreenPointOf(Find(selector));
        EXPECT_TRUE(p.has_value()) << selector;
        return p.value_or(Vector2{});
    }
    engine::Sprite* SpriteOf(const std::string& selector) {
        auto* image = Get<engine::Image>(selector);
        // The bare pointer is for comparing sprites by identity. It is null when the object has no
        // image.
        return image ? image->sprite.get() : nullptr;
    }
    // A finger down at a screen point (pixels from the bottom-left), moved in small steps.
    void Down(int finger, Vector2 at) {
        engine::Input::source().TouchDown(finger, at);
        g().Frames(2);
    }
    // Nothing remembers where the finger was, so `from` must be the point where it was left, or
    // the first step makes it jump. With the default eight steps, a move of 200 pixels goes 25 a
    // frame and ends exactly on from + by.
    void MoveBy(int finger, Vector2 from, Vector2 by, int steps = 8) {
        for (int i = 1; i <= steps; ++i) {
            engine::Input::source().TouchMove(finger, from + by * (static_cast<float>(i) / steps));
            g().Frames(1);
        }
    }
    void Up(int finger) {
        engine::Input::source().TouchUp(finger);
        g().Frames(2);
    }
};

// Level19 ------------------------------------------------------------------------------------

class Level19Teddy : public TwoStepDrags {
protected:
    // The lookup goes by name because the teddy changes parents: it starts under Scene, goes to
    // Girl on a win and to Front on a failure.
    Level19::Teddy* Teddy() { return Get<Level19::Teddy>("name:Teddy"); }
    engine::Transform* T(const std::string& selector) {
        engine::GameObject* go = Find(selector);
        return go ? go->transform() : nullptr;
    }
    // The jump is recognised by the wolf becoming a child of the teddy, not by its position, so it
    // holds from the moment the wolf is attached. Both objects must exist.
    bool WolfJumped() { return T("name:Wolf")->parent() == T("name:Teddy"); }
    // Moves the girl's hands onto the teddy: a contact without a drag.
    void HandsOntoTheTeddy() {
        // World positions are used so that the two meet on screen whatever their parents are. The
        // frames after it give the contact time to be noticed.
        T("Scene/GirlHands")->SetPosition(T("name:Teddy")->position());
        g().Frames(3);
    }
};

TEST_F(Level19Teddy, HeldWolfLetsTheTeddyReachTheGirlAndBothChildrenCheerOnce) {
    StartLevel(19);
    Level19::Teddy* teddy = Teddy();
    ASSERT_NE(teddy, nullptr);
    EXPECT_FALSE(Shown("Scene/Heart"));
    // Finger 0 stays down through the whole drag made by finger 1 and is released only afterwards.
    // The held wolf is what allows the teddy to travel farther than it could with the wolf free.
    ASSERT_TRUE(g().Do({{"press", "Scene/Wolf"}, {"finger", 0}})) << g().failure();
    EXPECT_TRUE(teddy->_isHoldWolf);
    ASSERT_TRUE(g().Do(
        {{"drag", "Scene/Teddy"}, {"to", "Scene/GirlHands"}, {"duration", 0.8}, {"finger", 1}}))
        << g().failure();
    ASSERT_TRUE(g().Do({{"release", nullptr}, {"finger", 0}})) << g().failure();
    EXPECT_FALSE(teddy->_isHoldWolf);
    ASSERT_TRUE(g().WaitFor("win", 5));

    EXPECT_EQ(T("name:Teddy")->parent(), T("Scene/Girl"));
    const Vector3 at = T("name:Teddy")->localPosition();
    // PointTeddy is a child of Girl, as the teddy now is, so equal local positions mean the same
    // place.
    const Vector3 want = T("Scene/Girl/PointTeddy")->localPosition();
    EXPECT_NEAR(at.x, want.x, 1e-2);
    EXPECT_NEAR(at.y, want.y, 1e-2);
    EXPECT_EQ(SpriteOf("Scene/Girl"), teddy->girlHappy.get());
    EXPECT_EQ(SpriteOf("Scene/Boy"), teddy->boyHappy.get());
    EXPECT_TRUE(Shown("Scene/Heart")) << "the girl's hands answer the contact";
    EXPECT_FALSE(WolfJumped());

    // Contacts after the win change nothing.
    T("Scene/GirlHands")->SetPosition({0, 0, 0});
    // The hands are first moved off and given frames to part from the teddy, so that putting them
    // back makes a new contact and not a continued one.
    g().Frames(3);
    HandsOntoTheTeddy();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
    EXPECT_EQ(g().Count("reload"), 0);
}

// At 160 pixels to a unit, the limit of 0.6 is 96 pixels. The nudge of 60 is 0.375 of a unit and
// is allowed, while 150 is about 0.94 and is too far on either side.
struct FreeDragCase {
    const char* name;
    float pixels;  // how far the finger goes from the teddy's centre, the wolf free
    bool failsWhileDown;
};

class Level19FreeDrag : public Level19Teddy, public ::testing::WithParamInterface<FreeDragCase> {};

TEST_P(Level19FreeDrag, TheWolfJumpsOnceTheTeddyGoesTooFarOrIsLetGoAway) {
    StartLevel(19);
    const FreeDragCase c = GetParam();
    const Vector2 at = PointOf("Scene/Teddy");
    Down(0, at);
    MoveBy(0, at, {c.pixels, 0});
    g().Wait(0.6);
    // The finger is still down here, so a jump at this point comes from the distance alone. The
    // nudge must wait for the release below to fail.
    EXPECT_EQ(WolfJumped(), c.failsWhileDown);
    EXPECT_EQ(g().Count("lose") > 0, c.failsWhileDown);

    // Let go away from the girl: that fails too.
    Up(0);
    g().Wait(0.5);
    ASSERT_TRUE(WolfJumped());
    const Vector3 wolf = T("name:Wolf")->localPosition();
    // The wolf and PointWolf are both children of the teddy by now, so local positions can be
    // compared. The path goes through Front because the failure has moved the teddy there.
    const Vector3 want = T("Scene/Front/Teddy/PointWolf")->localPosition();
    EXPECT_NEAR(wolf.x, want.x, 1e-2);
    EXPECT_NEAR(wolf.y, want.y, 1e-2);
    EXPECT_EQ(T("name:Teddy")->parent(), T("Scene/Front"));
    // With its MoveTrigger removed the teddy can no longer be dragged while the reload is on its
    // way.
    EXPECT_EQ(Find("name:Teddy")->GetComponent<MoveTrigger>(), nullptr);
    EXPECT_TRUE(g().WaitFor("reload", 3));
    // One cross in every case: where the distance had already failed the drag, the release adds no
    // second one.
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_EQ(g().Count("win"), 0);
}

// 160 screen pixels make a world unit here; the wolf lets the teddy go 0.6 of one.
INSTANTIATE_TEST_SUITE_P(Level19, Level19FreeDrag,
                         ::testing::Values(FreeDragCase{"Nudge", 60, false},
                                           FreeDragCase{"FarRight", 150, true},
                                           FreeDragCase{"FarLeft", -150, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReleaseCase {
    const char* name;
    bool touching;
};

class Level19Release : public Level19Teddy, public ::testing::WithParamInterface<ReleaseCase> {};

// A tap presses and releases the teddy where it lies, so the distance limit plays no part and only
// the contact tells the two cases apart. The half second shows the jump, and the longer wait
// leaves time for the reload.
TEST_P(Level19Release, ALetGoWhileTouchingTheGirlIsNoFailure) {
    StartLevel(19);
    if (GetParam().touching) HandsOntoTheTeddy();
    ASSERT_TRUE(g().Tap("Scene/Teddy"));
    g().Wait(0.5);
    EXPECT_EQ(WolfJumped(), !GetParam().touching);
    g().Wait(2.5);
    EXPECT_EQ(g().Count("lose"), GetParam().touching ? 0 : 1);
    EXPECT_EQ(g().Count("reload"), GetParam().touching ? 0 : 1);
    EXPECT_EQ(g().Count("win"), 0) << "a contact with the wolf free wins nothing";
}

INSTANTIATE_TEST_SUITE_P(Level19, Level19Release,
                         ::testing::Values(ReleaseCase{"Touching", true},
                                           ReleaseCase{"Away", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level19Teddy, AContactAfterAFailedReleaseWithTheWolfHeldOnlyReloads) {
    StartLevel(19);
    // With the wolf held, the 200 pixels upwards, 1.25 units, do not fail by distance. The failure
    // then comes from the release alone.
    ASSERT_TRUE(g().Do({{"press", "Scene/Wolf"}, {"finger", 0}})) << g().failure();
    const Vector2 at = PointOf("Scene/Teddy");
    Down(1, at);
    MoveBy(1, at, {0, 200});  // up, far from the girl
    Up(1);
    // The wolf is still held when the hands arrive, so the usual conditions for a win are met.
    // Only the failure that came first can prevent it.
    ASSERT_TRUE(Teddy()->_isHoldWolf);
    engine::Sprite* sad = SpriteOf("Scene/Girl");
    HandsOntoTheTeddy();
    g().Wait(0.6);
    EXPECT_EQ(T("name:Teddy")->parent(), T("Scene/Front")) << "the teddy stays under the wolf";
    EXPECT_EQ(SpriteOf("Scene/Girl"), sad);
    ASSERT_TRUE(g().WaitFor("reload", 4));
    // The time after the reload would reveal a second one, or a win started by the late contact.
    g().Wait(3);
    EXPECT_EQ(g().Count("reload"), 1);
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_EQ(g().Count("win"), 0);
}

// Level28 ------------------------------------------------------------------------------------

class Level28Thief : public TwoStepDrags {
protected:
    static constexpr const char* kGold = "Scene/Gold";
    static constexpr const char* kDress = "Scene/DressHold/Dress";
    Level28::Dress* DressOf() { return Get<Level28::Dress>(kDress); }
    // The position is local to DressHold, where zero means the dress is in the thief's hand.
    Vector3 DressAt() { return Find(kDress)->transform()->localPosition(); }
    // Needed before any pull that should succeed. The wait after the drag lets the gold reach the
    // hand, and the flag then confirms that the dress has been released for dragging.
    void GiveGold() {
        ASSERT_TRUE(g().Drag(kGold, "Scene/Thief/Body", 0.8)) << g().failure();
        g().Wait(0.8);
        ASSERT_TRUE(DressOf()->isCanDrag);
    }
    bool PullDress(float dx) {
        // The drag takes its end point in script pixels, so the dress's screen point is converted
        // before dx is added. A negative dx pulls to the left.
        const Vector2 p = engine::ToScriptPixels(PointOf(kDress));
        return g().Drag(kDress, {p.x + dx, p.y}, 0.6);
    }
};

TEST_F(Level28Thief, TheDressStaysInTheThiefsHandUntilHeHoldsTheGold) {
    StartLevel(28);
    ASSERT_FALSE(Find(kDress)->GetComponent<MoveTrigger>()->enabled());
    // The gesture itself succeeds even though the dress stays put, because the result only tells
    // that the finger made its way. The checks below tell whether the dress followed.
    ASSERT_TRUE(PullDress(-250));
    g().Wait(1);
    EXPECT_NEAR(DressAt().x, 0, 1e-3);
    EXPECT_NEAR(DressAt().y, 0, 1e-3);
    EXPECT_FALSE(DressOf()->isDraged);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 0);

    GiveGold();
    // Only the Gold component is gone. The object remains and is looked up again just below to
    // compare its place with the hand.
    EXPECT_EQ(Get<Level28::Gold>(kGold), nullptr) << "the thief keeps the gold";
    const Vector3 gold = Find(kGold)->transform()->position();
    const Vector3 hand = Find("Scene/Thief/PointGold")->transform()->position();
    EXPECT_NEAR(gold.x, hand.x, 1e-3);
    EXPECT_NEAR(gold.y, hand.y, 1e-3);
    ASSERT_TRUE(PullDress(-250));
    ASSERT_TRUE(g().WaitFor("win", 5));
    EXPECT_EQ(SpriteOf("Scene/Thief/Face"), DressOf()->thiefSad.get());
    // Point and the dress share the parent DressHold, so the local positions show that the dress
    // ended on its mark.
    const Vector3 to = Find("Scene/DressHold/Point")->transform()->localPosition();
    EXPECT_NEAR(DressAt().x, to.x, 1e-2);
    EXPECT_NEAR(DressAt().y, to.y, 1e-2);
    EXPECT_EQ(g().Count("lose"), 0);
}

struct PullCase {
    const char* name;
    Vector3 at;  // the dress's local position when a drag event comes
    bool wins;
};

class Level28Pull : public Level28Thief, public ::testing::WithParamInterface<PullCase> {};

// The dress is set down by hand at an exact distance in the middle of a drag, since finger
// movement could not hit 69.9 against 70 reliably. The limit includes 70 itself and is tested on
// each axis alone: {-69.9, 69.9} lies about 98.9 from the hand and still falls short.
TEST_P(Level28Pull, SeventyUnitsOnEitherAxisTakeTheDress) {
    StartLevel(28);
    GiveGold();
    const Vector2 at = PointOf(kDress);
    Down(0, at);
    // A short move gets the drag going before the position is overwritten. The single step of one
    // pixel further down then delivers the drag event that judges the new place.
    MoveBy(0, at, {0, 12}, 2);
    g().Wait(0.2);
    Find(kDress)->transform()->SetLocalPosition(GetParam().at);
    MoveBy(0, at + Vector2{0, 12}, {0, 1}, 1);
    EXPECT_EQ(DressOf()->isDraged, GetParam().wins);
    Up(0);
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), GetParam().wins ? 1 : 0);
    if (!GetParam().wins) {
        EXPECT_NEAR(DressAt().x, 0, 1e-3) << "let go short, the dress goes back";
        EXPECT_NEAR(DressAt().y, 0, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Level28, Level28Pull,
                         ::testing::Values(PullCase{"JustShortX", {69.9f, 0, 0}, false},
                                           PullCase{"JustShortBoth", {-69.9f, 69.9f, 0}, false},
                                           PullCase{"SeventyX", {70, 0, 0}, true},
                                           PullCase{"SeventyLeft", {-70, 0, 0}, true},
                                           PullCase{"SeventyY", {0, 70, 0}, true},
                                           PullCase{"SeventyDown", {0, -70, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level28Thief, AMissedGoldGetsItsSizeBackAndSlidesHomeUnderTheCross) {
    StartLevel(28);
    auto* rect = dynamic_cast<engine::RectTransform*>(Find(kGold)->transform());
    ASSERT_NE(rect, nullptr);
    // Size, place and face are taken before the first touch, because picking up the gold changes
    // its size and the thief's look.
    const Vector2 size = rect->sizeDelta();
    const Vector3 home = rect->localPosition();
    engine::Sprite* calm = SpriteOf("Scene/Thief/Face");
    auto* gold = Get<Level28::Gold>(kGold);

    const Vector2 at = PointOf(kGold);
    Down(0, at);
    EXPECT_GT(rect->sizeDelta().x, size.x) << "picked up, the bag shows at its own size";
    const Vector2 body = PointOf("Scene/Thief/Body");
    MoveBy(0, at, body - at, 12);
    g().Wait(0.3);
    EXPECT_EQ(SpriteOf("Scene/Thief/Face"), gold->fake.get()) << "the thief eyes the gold";
    // The offset brings the finger to 250 left of and 60 above the starting point. That is away
    // from the thief and away from home, so the release is a miss and the bag really has to travel
    // back.
    MoveBy(0, body, at - body + Vector2{-250, 60}, 12);
    g().Wait(0.3);
    EXPECT_EQ(SpriteOf("Scene/Thief/Face"), calm);
    Up(0);
    g().Wait(0.8);
    // The size is compared exactly because the old value must be restored, while the position ends
    // a slide and gets a tolerance.
    EXPECT_EQ(rect->sizeDelta().x, size.x);
    EXPECT_EQ(rect->sizeDelta().y, size.y);
    EXPECT_NEAR(rect->localPosition().x, home.x, 1e-3);
    EXPECT_NEAR(rect->localPosition().y, home.y, 1e-3);
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_FALSE(DressOf()->isCanDrag);
}

// The gold is released over the thief, then caught and released again by another finger before it
// has arrived. The second release must neither count as a miss nor keep the first from finishing.
TEST_F(Level28Thief, ASecondReleaseOnTheFlyingGoldReachesNothingGone) {
    StartLevel(28);
    const Vector2 at = PointOf(kGold);
    const Vector2 body = PointOf("Scene/Thief/Body");
    Down(0, at);
    MoveBy(0, at, body - at, 12);
    g().Wait(0.2);
    Up(0);
    // Caught again on its way into the thief's hand, and let go.
    Down(1, PointOf(kGold));
    // Released at once, while the first flight is still under way. The wait after it covers the
    // rest of that flight.
    Up(1);
    g().Wait(1.2);
    EXPECT_EQ(Get<Level28::Gold>(kGold), nullptr);
    EXPECT_TRUE(DressOf()->isCanDrag);
    EXPECT_TRUE(Find(kDress)->GetComponent<MoveTrigger>()->enabled());
    EXPECT_EQ(g().Count("lose"), 0);
    // The dress must also work afterwards, which shows that the doubled release left the level
    // playable to its end.
    ASSERT_TRUE(PullDress(-250));
    EXPECT_TRUE(g().WaitFor("win", 5));
}

}  // namespace
}  // namespace level_play
