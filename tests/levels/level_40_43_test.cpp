// Levels 40 and 43 played with real touches: the boy fooled by the hamburger into eating his
// broccoli, and the monster rubbed until its ring drops, the ring and the stick making the monkey
// a hero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/PlayScript.h"
#include "engine/app/Selectors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/Level40/Level40.h"
#include "levels/Level43/Level43.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelCommon.h"
#include "toolkit/MoveTrigger.h"

namespace level_play {
namespace {

using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

class LevelsFortyAndFortyThree : public LevelPlayTest {
protected:
    // A missing point is recorded as a failure but does not stop the test, because gtest's fatal
    // asserts cannot be used in a function that returns a value. The caller goes on with the point
    // (0, 0).
    Vector2 PointOf(const std::string& selector) {
        auto p = engine::ScreenPointOf(Find(selector));
        EXPECT_TRUE(p.has_value()) << selector;
        return p.value_or(Vector2{});
    }
    // Script pixels (from the top-left) of a selector, moved by `offset` pixels.
    json At(const std::string& selector, Vector2 offset = {}) {
        // The offset is added after the conversion, so it is in script pixels and a positive y
        // moves the point down.
        const Vector2 p = engine::ToScriptPixels(PointOf(selector)) + offset;
        return json::array({p.x, p.y});
    }
    // The pointer is borrowed and meant for comparing identity with the sprites the level's
    // scripts hold. Null means either no Image or an Image without a sprite.
    engine::Sprite* SpriteOf(const std::string& selector) {
        auto* image = Get<engine::Image>(selector);
        return image ? image->sprite.get() : nullptr;
    }
    // The crosses on screen now, under the end-of-level object.
    std::vector<engine::GameObject*> Crosses() {
        std::vector<engine::GameObject*> out;
        engine::Transform* common = LevelCommon::levelCommon->transform();
        for (int i = 0; i < common->childCount(); ++i) {
            engine::GameObject* go = common->GetChild(i)->gameObject();
            // rfind with position 0 can match only at the start, so this is a prefix test:
            // "Cross2" is taken and "RedCross" is not. Only direct children are looked at.
            if (go->activeInHierarchy() && go->name.rfind("Cross", 0) == 0) out.push_back(go);
        }
        return out;
    }
};

// Level40 -------------------------------------------------------------------------------------

class Level40Boy : public LevelsFortyAndFortyThree {
protected:
    void SetUp() override {
        LevelsFortyAndFortyThree::SetUp();
        StartLevel(40);
        mouth = Get<engine::Collider2D>("name:Mouth");
        boy = Get<Level40::BoyTrigger>("name:Boy");
        ASSERT_NE(mouth, nullptr);
        ASSERT_NE(boy, nullptr);
    }
    // The hamburger laid on the boy's shirt, away from his mouth.
    void HamburgerOnTheBoy() {
        ASSERT_TRUE(g().Drag("name:Hamburger", At("name:Shirt"), 0.6)) << g().failure();
        g().Wait(0.3);
    }
    // Asks nothing about the mouth, so the refused feedings use it too; the callers check whether
    // the vegetable was taken.
    void VegetableToTheMouth() {
        ASSERT_TRUE(g().Drag("name:Vegetable", At("name:Mouth"), 0.6)) << g().failure();
        g().Wait(0.3);
    }
    // A free spot of the table, clear of the boy, the broccoli and the shell's corner buttons.
    static json FreeTable() { return json::array({540, 1700}); }
    // Its enabled flag is what the tests read as the mouth being open or shut.
    engine::Collider2D* mouth = nullptr;
    Level40::BoyTrigger* boy = nullptr;
};

struct FeedCase {
    std::string name;
    // Where the hamburger goes before the vegetable: nowhere, the shirt, the shirt and back
    // to a free corner of the table, or right over the open mouth.
    std::vector<std::string> hamburgerTo;
    bool wins;
};

class Level40Feeding : public Level40Boy, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(Level40Feeding, TheVegetableGoesInOnlyWhileTheHamburgerIsOverTheBoy) {
    const FeedCase c = GetParam();
    // Read before any drag, as the place a refused vegetable has to return to.
    const Vector3 home = Find("name:Vegetable")->transform()->localPosition();
    for (const std::string& to : c.hamburgerTo) {
        // "table" is a word of this test, not a selector. Other entries are turned into a point
        // just before their own drag, so they follow whatever the earlier drags have moved.
        const json target = to == "table" ? FreeTable() : At(to);
        ASSERT_TRUE(g().Drag("name:Hamburger", target, 0.6)) << g().failure();
        g().Wait(0.3);
    }
    VegetableToTheMouth();
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), c.wins ? 1 : 0);
    EXPECT_EQ(g().Count("lose"), 0) << "a wrong feeding is no answer at all";
    if (c.wins) {
        EXPECT_EQ(SpriteOf("Boy/Face"),
                  Get<Level40::MouthTrigger>("name:Mouth")->angryBoySprite.get());
        return;
    }
    EXPECT_FALSE(LevelCommon::levelCommon->isWin);
    const Vector3 back = Find("name:Vegetable")->transform()->localPosition();
    EXPECT_NEAR(back.x, home.x, 1e-3) << "the vegetable goes back to the plate";
    EXPECT_NEAR(back.y, home.y, 1e-3);
    // The piece keeps its MoveTrigger after a refusal, so the player can try again; a vegetable
    // that was eaten loses it.
    EXPECT_NE(Find("name:Vegetable")->GetComponent<MoveTrigger>(), nullptr);
}

// The rows show that only the hamburger's last place counts: shirt then table refuses the
// vegetable, and shirt, table, shirt accepts it. The lambda makes each name part of the test's
// name, so names have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Level40, Level40Feeding,
    ::testing::Values(FeedCase{"MouthShut", {}, false},
                      FeedCase{"HamburgerShown", {"name:Shirt"}, true},
                      FeedCase{"HamburgerTakenAway", {"name:Shirt", "table"}, false},
                      FeedCase{"HamburgerGivenAgain", {"name:Shirt", "table", "name:Shirt"}, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(Level40Boy, TheHamburgerOpensTheMouthAndTakingItAwayShutsIt) {
    EXPECT_FALSE(mouth->enabled()) << "shut at first";
    EXPECT_EQ(SpriteOf("Boy/Face"), boy->normalBoySprite.get());
    HamburgerOnTheBoy();
    EXPECT_TRUE(mouth->enabled());
    EXPECT_EQ(SpriteOf("Boy/Face"), boy->happyBoySprite.get());
    ASSERT_TRUE(g().Drag("name:Hamburger", FreeTable(), 0.6));
    g().Wait(0.3);
    EXPECT_FALSE(mouth->enabled());
    EXPECT_EQ(SpriteOf("Boy/Face"), boy->normalBoySprite.get());
}

TEST_F(Level40Boy, AHamburgerHeldOverTheBoyByOneFingerLetsTheOtherFeedHim) {
    auto& input = engine::Input::source();
    const Vector2 burger = PointOf("name:Hamburger");
    const Vector2 shirt = PointOf("name:Shirt");
    // The touches are sent straight to the input source so that two fingers can be down at once,
    // each followed by its own id. The frames after a press let the level see it before the finger
    // moves.
    input.TouchDown(0, burger);
    g().Frames(2);
    // Twenty equal steps, one a frame: step 5 is a quarter of the way and step 20 is exactly the
    // shirt.
    for (int step = 1; step <= 20; ++step) {
        input.TouchMove(0, burger + (shirt - burger) * (step / 20.0f));
        g().Frames(1);
    }
    g().Frames(5);
    ASSERT_TRUE(mouth->enabled()) << "the burger is still held over him";
    const Vector2 vegetable = PointOf("name:Vegetable");
    const Vector2 to = PointOf("name:Mouth");
    input.TouchDown(1, vegetable);
    g().Frames(2);
    for (int step = 1; step <= 20; ++step) {
        input.TouchMove(1, vegetable + (to - vegetable) * (step / 20.0f));
        g().Frames(1);
    }
    // The feeding finger goes up first, so the vegetable is let go while the hamburger is still
    // held over the boy.
    input.TouchUp(1);
    input.TouchUp(0);
    EXPECT_TRUE(g().WaitFor("win", 5));
    EXPECT_EQ(g().Count("lose"), 0);
}

TEST_F(Level40Boy, TheHamburgerOverTheOpenMouthIsNotEaten) {
    ASSERT_TRUE(g().Drag("name:Hamburger", At("name:Mouth"), 0.6)) << g().failure();
    g().Wait(3);
    EXPECT_TRUE(mouth->enabled());
    // IsTrigger turns true once the vegetable has been fed, so here it shows that the open mouth
    // did not take the hamburger for food.
    EXPECT_FALSE(Get<Level40::MouthTrigger>("name:Mouth")->IsTrigger());
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_TRUE(Shown("name:Hamburger"));
}

TEST_F(Level40Boy, TheMouthStaysOpenOnceFedEvenWhenTheHamburgerLeaves) {
    HamburgerOnTheBoy();
    VegetableToTheMouth();
    ASSERT_TRUE(Get<Level40::MouthTrigger>("name:Mouth")->IsTrigger());
    EXPECT_TRUE(LevelCommon::levelCommon->isWin);
    EXPECT_EQ(Find("name:Vegetable")->GetComponent<MoveTrigger>(), nullptr);
    // The drags are over, so the hamburger is carried off by hand.
    Find("name:Hamburger")->transform()->SetPosition({-1000, -1000, 0});
    g().Wait(0.5);
    EXPECT_TRUE(mouth->enabled());
    // Asks only that the face has not gone back to normal. Which sprite it ends on is checked
    // after the win event.
    EXPECT_NE(SpriteOf("Boy/Face"), boy->normalBoySprite.get());
    ASSERT_TRUE(g().WaitFor("win", 5));
    EXPECT_EQ(SpriteOf("Boy/Face"), Get<Level40::MouthTrigger>("name:Mouth")->angryBoySprite.get());
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
}

// Level43 -------------------------------------------------------------------------------------

class Level43Monster : public LevelsFortyAndFortyThree {
protected:
    void SetUp() override {
        LevelsFortyAndFortyThree::SetUp();
        StartLevel(43);
        monster = Get<Level43::Monster>("name:Monster");
        ASSERT_NE(monster, nullptr);
    }
    // One press on the monster rubbed `passes` times `reach` pixels either side of its centre
    // (each pass 2 × reach pixels of finger travel), then lifted.
    void Rub(int passes, float reach, Vector2 start = {}) {
        // The stroke starts at the centre, so the first leg is only reach long and the later ones
        // twice that. Rub(3, 75) travels 75 + 2 × 150 = 375 pixels, and Rub(6, 75) travels 75 + 5
        // × 150 = 825.
        json points = json::array({At("name:Monster", start)});
        for (int i = 0; i < passes; ++i) {
            const float side = i % 2 == 0 ? reach : -reach;
            points.push_back(At("name:Monster", {start.x + side, start.y}));
        }
        // The time grows with the passes, so long and short rubs move at a similar pace and differ
        // in distance.
        ASSERT_TRUE(g().Do({{"stroke", points}, {"duration", 0.1 * passes}})) << g().failure();
        g().Frames(2);
    }
    // Eight passes of reach 150 travel 150 + 7 × 300 = 2250 pixels in one press, far beyond what
    // the ring needs to fall.
    void DropTheRing() {
        Rub(8, 150);
        g().Wait(1);
        ASSERT_TRUE(Shown("name:Vong"));
    }
    // Needs DropTheRing first, since the ring cannot be dragged before it has fallen. The ringed
    // monkey is a separate object, MonkeyVong, and its showing is the sign of success.
    void RingOnTheMonkey() {
        ASSERT_TRUE(g().Drag("name:Vong", At("name:Monkey"), 0.6)) << g().failure();
        g().Wait(0.3);
        ASSERT_TRUE(Shown("name:MonkeyVong"));
    }
    Level43::Monster* monster = nullptr;
};

struct RubCase {
    std::string name;
    int strokes;  // separate presses, each lifted
    int passes;   // passes of 150 pixels a press
    bool drops;
};

class Level43Rubbing : public Level43Monster, public ::testing::WithParamInterface<RubCase> {};

TEST_P(Level43Rubbing, OnlyOneLongEnoughRubShakesTheRingOut) {
    const RubCase c = GetParam();
    // Six presses of 375 pixels add up to 2250, yet none reaches 600 by itself, so the ring must
    // stay in. In the row with two presses of six passes, each press is long enough alone, and the
    // second comes after the ring has been shaken out.
    for (int i = 0; i < c.strokes; ++i) Rub(c.passes, 75);
    g().Wait(1);
    EXPECT_EQ(Shown("name:Vong"), c.drops);
    EXPECT_EQ(monster->isDrag, c.drops);
    if (!c.drops) {
        EXPECT_EQ(monster->distance, 0) << "the lift starts the count again";
    }
    EXPECT_EQ(g().Count("lose"), 0);
}

// The headless screen is 1080 pixels wide and a frame 1/60 s: a press needs more than
// dis × 60 = 600 pixels of finger travel.
INSTANTIATE_TEST_SUITE_P(Level43, Level43Rubbing,
                         ::testing::Values(RubCase{"OneShortRub", 1, 3, false},
                                           RubCase{"ManyShortRubs", 6, 3, false},
                                           RubCase{"OneLongRub", 1, 6, true},
                                           RubCase{"ShortThenLong", 2, 6, true}),
                         [](const auto& info) { return info.param.name; });

// The turning points lie 20 and 620 pixels left of the monster's centre, and the finger travels
// 300 + 11 × 600 = 6900 pixels. Distance is therefore not what is lacking; only the place where
// the press began can keep the ring in.
TEST_F(Level43Monster, ARubThatBeginsBesideTheMonsterDoesNotCount) {
    // From the free grass left of the monster, across it and back, many times.
    Rub(12, 300, {-320, 0});
    g().Wait(1);
    EXPECT_FALSE(Shown("name:Vong"));
}

TEST_F(Level43Monster, TheRingLandsBesideTheMonsterOnScreenAndAMissIsNoCross) {
    DropTheRing();
    const auto* ring = dynamic_cast<engine::RectTransform*>(Find("name:Vong")->transform());
    const auto* body = dynamic_cast<engine::RectTransform*>(Find("name:Monster")->transform());
    ASSERT_NE(ring, nullptr);
    // The ring lies 60 units beyond the monster's half width, to the left: for a monster 300 wide
    // that is 60 + 150 = 210 units from its position.
    EXPECT_NEAR(ring->localPosition().x, body->localPosition().x - (60 + body->rect().width / 2),
                1e-2);
    EXPECT_NEAR(ring->localPosition().y, body->localPosition().y, 1e-2);
    const Vector2 seen = PointOf("name:Vong");
    EXPECT_GT(seen.x, 0);
    EXPECT_LT(seen.x, 1080);

    // Let go on the grass: it stays there, with no cross.
    ASSERT_TRUE(g().Drag("name:Vong", json::array({540, 1500}), 0.6));
    g().Wait(1);
    EXPECT_EQ(g().Count("lose"), 0);
    EXPECT_TRUE(Shown("name:Vong"));
    EXPECT_TRUE(Shown("name:Monkey"));
    EXPECT_FALSE(Shown("name:MonkeyVong"));

    // Across the monkey and let go beyond him: no ring on him either.
    ASSERT_TRUE(g().Do(
        {{"stroke", json::array({At("name:Vong"), At("name:Monkey"), json::array({300, 1600})})},
         {"duration", 0.8}}));
    // The stroke passes over the monkey on its way, so this separates crossing him from letting go
    // on him.
    g().Wait(0.5);
    EXPECT_TRUE(Shown("name:Vong"));
    EXPECT_FALSE(Shown("name:MonkeyVong"));

    RingOnTheMonkey();
    EXPECT_FALSE(Shown("name:Monkey"));
    EXPECT_EQ(Find("name:Vong"), nullptr) << "the ring is on the monkey now";
    EXPECT_EQ(g().Count("lose"), 0);
}

struct WrongCase {
    std::string name;
    std::string piece;
    bool ringFirst;  // the ring already on the monkey
    std::string to;  // a selector, or "grass"
};

class Level43WrongDrops : public Level43Monster, public ::testing::WithParamInterface<WrongCase> {};

TEST_P(Level43WrongDrops, TheCrossShowsAtTheFingerAndThePieceSlidesBack) {
    const WrongCase c = GetParam();
    if (c.ringFirst) {
        DropTheRing();
        RingOnTheMonkey();
    }
    const std::string piece = "name:" + c.piece;
    // Read after the ring has been put on, so it is the piece's place just before the wrong drop.
    const Vector3 home = Find(piece)->transform()->position();
    const json to = c.to == "grass" ? json::array({700, 1250}) : At(c.to);
    // The target is in script pixels while PointOf gives screen points. The conversion only turns
    // y over, so applying it again undoes it: on a screen H high, H - (H - y) is y.
    const Vector2 finger = engine::ToScriptPixels({to[0].get<float>(), to[1].get<float>()});
    ASSERT_TRUE(g().Drag(piece, to, 0.6)) << g().failure();
    g().Frames(3);
    EXPECT_EQ(g().Count("lose"), 1);
    const std::vector<engine::GameObject*> crosses = Crosses();
    // Fatal because crosses[0] is read next. Exactly one is asked for, so a wrong drop may not
    // leave two crosses either.
    ASSERT_EQ(crosses.size(), 1u);
    const Vector2 cross = PointOf("name:" + crosses[0]->name);
    EXPECT_NEAR(cross.x, finger.x, 2);
    EXPECT_NEAR(cross.y, finger.y, 2);
    g().Wait(0.5);
    const Vector3 back = Find(piece)->transform()->position();
    EXPECT_NEAR(back.x, home.x, 1e-3);
    EXPECT_NEAR(back.y, home.y, 1e-3);
    // Leaves time for a late win to show up after the piece has slid home.
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_FALSE(LevelCommon::levelCommon->isWin);
}

// The same piece is wrong for different reasons: on the monkey before he has the ring, and on the
// monster even after he has it. Only that last case sets ringFirst, which makes the test drop and
// place the ring beforehand.
INSTANTIATE_TEST_SUITE_P(
    Level43, Level43WrongDrops,
    ::testing::Values(WrongCase{"StickOnTheGrass", "Gay", false, "grass"},
                      WrongCase{"StickOnThePlainMonkey", "Gay", false, "name:Monkey"},
                      WrongCase{"StickOnTheMonster", "Gay", true, "name:Monster"},
                      WrongCase{"MonkeyDragged", "Monkey", false, "grass"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Level43Monster, TheStickOnTheRingedMonkeyCarriesHimToTheMonsterWithInputBlocked) {
    DropTheRing();
    RingOnTheMonkey();
    // Fetched before the drop and read again at the end for its happy sprite, so the component has
    // to outlive the stick's going out of sight.
    Gay* stick = Get<Gay>("name:Gay");
    ASSERT_NE(stick, nullptr);
    const Vector3 ringed = Find("name:MonkeyVong")->transform()->position();
    ASSERT_TRUE(g().Drag("name:Gay", At("name:MonkeyVong"), 0.6)) << g().failure();
    g().Frames(2);
    EXPECT_TRUE(LevelCommon::levelCommon->isWin);
    EXPECT_FALSE(Shown("name:Gay"));
    EXPECT_EQ(Find("name:MonkeyVong"), nullptr);
    engine::GameObject* hero = Find("name:MonkeyWin");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->transform()->parent(), Find("name:Monster")->transform());
    // Two frames after the drop the carrying has barely begun, so the hero must still be within
    // one unit of where the ringed monkey stood. A hero that appeared straight at the monster
    // would fail here.
    EXPECT_NEAR(hero->transform()->position().x, ringed.x, 1);
    // The shell's reload is no way out while he is carried.
    ASSERT_TRUE(g().Tap("name:BtnReload"));
    ASSERT_TRUE(g().WaitFor("win", 5));
    EXPECT_EQ(g().Count("reload"), 0);
    // Read only after the win event, when the carrying has to be finished. The hero is a child of
    // the monster, so this position is relative to it.
    const Vector3 at = hero->transform()->localPosition();
    const Vector3 point = Find("name:Point")->transform()->localPosition();
    EXPECT_NEAR(at.x, point.x, 1e-2);
    EXPECT_NEAR(at.y, point.y, 1e-2);
    EXPECT_NEAR(hero->transform()->localEulerAngles().z, 0, 1e-2);
    EXPECT_EQ(SpriteOf("name:Monster"), stick->happy.get()) << "the monster has its hero";
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
}

}  // namespace
}  // namespace level_play
