// Levels 15, 24 and 26 played with the phone's movements: the orchard count behind the tipped
// bucket and the ball that falls up, the laptop shut by laying the phone screen down, and the
// spray can that must be shaken first (with the hard-shake wind, the can's other mechanism, on a
// fixture of its own).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Selectors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "levels/Level15/Level15.h"
#include "levels/Level24/Level24.h"
#include "levels/Level26/Level26.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"

namespace level_play {
namespace {

using engine::Vector2;
using engine::Vector3;

// Readings of the accelerometer, in g.
const Vector3 kFaceUp{0, 0, -1};
// The sign of x picks the side, and each of these poses stays near rest strength. A tilt squares
// to 0.81 + 0.04 = 0.85, well under the 1.44 that the shake cases below treat as still too gentle,
// so a pose is not mistaken for a shake.
const Vector3 kTiltLeft{-0.9f, 0, -0.2f};
const Vector3 kTiltRight{0.9f, 0, -0.2f};
const Vector3 kUpsideDown{0, 0.9f, 0};
const Vector3 kFaceDown{0, 0, 0.9f};

// Base for the three levels here. A pose stays in force until the next one replaces it, which is
// why tests set a reading and then let frames or seconds pass for the level to answer it.
class PhoneMoves : public LevelPlayTest {
protected:
    void Pose(Vector3 a) { g().Accel(a.x, a.y, a.z); }
    // Lets earlier ticks and crosses shrink away: an icon on screen takes the taps under it.
    void Settle() { g().Wait(1.6); }
    std::string TextAt(const std::string& selector) {
        // A missing object or text gives a string that no display would hold, so the comparison
        // fails with a readable message instead of a null dereference.
        auto* t = Get<engine::Text>(selector);
        return t ? t->text() : "<no text>";
    }
    float AngleZ(const std::string& selector) {
        engine::GameObject* go = Find(selector);
        // NAN makes EXPECT_NEAR fail whatever angle is expected, since no comparison with it
        // holds. Returning 0 would let a missing bucket pass for an upright one.
        return go ? go->transform()->eulerAngles().z : NAN;
    }
    // The rectangle of `cover` lies over the centre of `what` on screen.
    bool Covers(const std::string& cover, const std::string& what) {
        // Only the centre of `what` is tested, not its whole area and not the drawing order. A
        // missing object records a failure here as well as returning false. Without that,
        // EXPECT_FALSE(Covers(...)) would pass when the object is simply gone.
        auto* rect = Get<engine::RectTransform>(cover);
        auto at = engine::ScreenPointOf(Find(what));
        EXPECT_TRUE(rect && at) << cover << " over " << what;
        if (!rect || !at) return false;
        return engine::RectangleContainsScreenPoint(
            *rect, *at, engine::Canvas::EventCameraFor(rect->gameObject()));
    }
    // Null stands both for a missing object and for one without a parent, so callers compare the
    // result with a parent they know to exist.
    engine::Transform* ParentOf(const std::string& selector) {
        engine::GameObject* go = Find(selector);
        return go ? go->transform()->parent() : nullptr;
    }
};

// Level15 ------------------------------------------------------------------------------------

const char* const kBucketApples[] = {"Hidden/BucketApple1", "Hidden/BucketApple2"};

// Angles are read in the range 0 to 360, so a tip of 105 degrees to the other side reads 360 - 105
// = 255. The third pose value, 0, means the bucket still stands.
struct TipCase {
    const char* name;
    Vector3 first;
    Vector3 second;
    // The bucket's z angle, in degrees, after the first pose and after both.
    float afterFirst;
    float angle;
};

class Level15Tips : public PhoneMoves, public ::testing::WithParamInterface<TipCase> {};

TEST_P(Level15Tips, TheBucketTipsToTheFirstSideOnlyAndShowsTheApplesItHid) {
    const TipCase c = GetParam();
    StartLevel(15);
    // Checked before any tilt, so that the apples being uncovered at the end can only come from
    // the tipping.
    for (const char* apple : kBucketApples) EXPECT_TRUE(Covers("Bucket", apple)) << apple;

    Pose(c.first);
    g().Wait(0.8);
    EXPECT_NEAR(AngleZ("Bucket"), c.afterFirst, 0.5f);
    // Lying face up in between separates the two tilts. In LeftTwice this makes the second a new
    // tilt to the same side rather than one long hold, and the angle must still stay at 105
    // instead of growing.
    Pose(kFaceUp);
    g().Wait(0.3);
    Pose(c.second);
    g().Wait(0.8);
    EXPECT_NEAR(AngleZ("Bucket"), c.angle, 0.5f) << "the second tilt leaves the bucket lying";

    // The unchanged parent shows that the apples came into sight because the bucket moved off
    // them. They are not moved to another layer, as the leaf apple is in the ball test.
    engine::Transform* hidden = Find("Hidden")->transform();
    for (const char* apple : kBucketApples) {
        EXPECT_FALSE(Covers("Bucket", apple)) << apple << " is in sight";
        EXPECT_EQ(ParentOf(apple), hidden) << apple << " stayed where it lay";
    }
    // Tipping only uncovers apples. It must not answer the level, since the picker decides that.
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Level15, Level15Tips,
    ::testing::Values(TipCase{"LeftThenRight", kTiltLeft, kTiltRight, 105, 105},
                      TipCase{"RightThenLeft", kTiltRight, kTiltLeft, 255, 255},
                      TipCase{"LeftTwice", kTiltLeft, kTiltLeft, 105, 105},
                      // Upside down is no tilt: the right tilt after it is the first.
                      TipCase{"UpsideDownThenRight", kUpsideDown, kTiltRight, 0, 255}),
    [](const auto& info) { return std::string(info.param.name); });

// The ball must ignore the other poses, run once to endPos when the phone is upside down, and
// carry the apple from Hidden to Front on the way. Both places of the ball are compared in local
// space, the space endPos is given in.
TEST_F(PhoneMoves, Level15UpsideDownDropsTheBallOnceAndItKnocksTheLeafAppleOut) {
    StartLevel(15);
    auto* ball = Get<Level15::Ball>("Ball");
    ASSERT_NE(ball, nullptr);
    engine::Transform* ballAt = ball->transform();
    const Vector3 start = ballAt->localPosition();
    EXPECT_EQ(ParentOf("Hidden/LeafApple"), Find("Hidden")->transform());
    EXPECT_TRUE(Covers("Tree", "Hidden/LeafApple")) << "the leaves hide it";

    // The list ends face up, so the upside-down pose that follows starts from rest and not from
    // another tilt.
    for (Vector3 notOver : {kTiltLeft, kFaceDown, kFaceUp}) {
        Pose(notOver);
        g().Wait(0.5);
    }
    EXPECT_NEAR((ballAt->localPosition() - start).magnitude(), 0, 1e-3) << "only upside down";

    Pose(kUpsideDown);
    g().Wait(1.3);
    EXPECT_NEAR((ballAt->localPosition() - ball->endPos).magnitude(), 0, 1e-2);
    // The apple is looked up by name because its path changes: once the ball has knocked it out,
    // it no longer sits under Hidden.
    engine::GameObject* apple = Find("name:LeafApple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->transform()->parent(), Find("Front")->transform())
        << "the ball brought the apple out of the leaves";

    // Turned over again, the ball stays in the tree.
    Pose(kFaceUp);
    g().Wait(0.3);
    // Three frames are enough to expose a restart, because a ball sent back to its start would
    // still be far from endPos. A long wait would let a second run finish in the same place and
    // hide the fault from the test.
    Pose(kUpsideDown);
    g().Frames(3);
    EXPECT_NEAR((ballAt->localPosition() - ball->endPos).magnitude(), 0, 1e-2);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 0);
}

// One run of the picker: the buttons are tapped in order and then OK, so the count is the number
// of Up taps less the Down taps, or zero after Clear.
struct AnswerCase {
    const char* name;
    std::vector<std::string> taps;  // picker buttons before OK
    bool wins;
};

class Level15Answers : public PhoneMoves, public ::testing::WithParamInterface<AnswerCase> {};

// A wrong count must give exactly one cross and a right one exactly one win. The four seconds
// after OK leave room for a late or repeated result to be counted.
TEST_P(Level15Answers, OnlyTheWholeCountOnThePickerWins) {
    const AnswerCase c = GetParam();
    StartLevel(15);
    for (const std::string& tap : c.taps) ASSERT_TRUE(g().Tap("Picker/" + tap)) << g().failure();
    ASSERT_TRUE(g().Tap("Picker/OK"));
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), c.wins ? 1 : 0);
    EXPECT_EQ(g().Count("lose"), c.wins ? 0 : 1);
}

// The cases add up the orchard: two apples in plain sight, two behind the bucket and one in the
// leaves make five. SixLessOne reaches the same five as 6 - 1, so the number shown counts and not
// the way to it.
INSTANTIATE_TEST_SUITE_P(
    Level15, Level15Answers,
    ::testing::Values(
        // No tipping or turning is asked for first: the picker alone decides.
        AnswerCase{"Five", {"Up", "Up", "Up", "Up", "Up"}, true},
        AnswerCase{"SixLessOne", {"Up", "Up", "Up", "Up", "Up", "Up", "Down"}, true},
        AnswerCase{"OnlyThoseInSight", {"Up", "Up"}, false},
        AnswerCase{"WithoutTheLeafApple", {"Up", "Up", "Up", "Up"}, false},
        AnswerCase{"FiveCleared", {"Up", "Up", "Up", "Up", "Up", "Clear"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The wrong answer neither clears the display nor locks the picker, so two taps before the cross
// and three after it make 2 + 3 = 5. Settle() comes between them because the cross would take the
// taps meant for the buttons.
TEST_F(PhoneMoves, Level15AWrongCountCanBeMendedAfterTheCross) {
    StartLevel(15);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(g().Tap("Picker/Up"));
    ASSERT_TRUE(g().Tap("Picker/OK"));
    Settle();
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_EQ(TextAt("Picker/Display"), "2") << "a wrong count stays on the display";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(g().Tap("Picker/Up"));
    ASSERT_TRUE(g().Tap("Picker/OK"));
    EXPECT_TRUE(g().WaitFor("win", 5));
}

struct ScreenCase {
    const char* name;
    int width;
    int height;
    float pickerY;
};

class Level15Screens : public PhoneMoves, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void TearDown() override {
        // The resolution is global to the engine and outlives the test, so it is put back once the
        // level is torn down. Otherwise later tests would run on the tall screen.
        PhoneMoves::TearDown();
        engine::Screen::SetResolution(1080, 1920);
    }
};

TEST_P(Level15Screens, ThePickerSitsHigherOnATallScreen) {
    const ScreenCase c = GetParam();
    // This must come before StartLevel, so that the level is built with the screen already at its
    // new size.
    engine::Screen::SetResolution(c.width, c.height);
    StartLevel(15);
    auto* picker = Get<engine::RectTransform>("Picker");
    ASSERT_NE(picker, nullptr);
    EXPECT_FLOAT_EQ(picker->anchoredPosition().y, c.pickerY);
    ASSERT_TRUE(g().Tap("Picker/Up"));
    // A tap that reaches the button at its new place proves that the touch area moved along with
    // the picture.
    EXPECT_EQ(TextAt("Picker/Display"), "1") << "the moved picker still takes taps";
}

INSTANTIATE_TEST_SUITE_P(Level15, Level15Screens,
                         ::testing::Values(ScreenCase{"Reference", 1080, 1920, -200},
                                           ScreenCase{"Tall", 1080, 2340, -120}),
                         [](const auto& info) { return std::string(info.param.name); });

// Level24 ------------------------------------------------------------------------------------

struct PoseCase {
    const char* name;
    Vector3 reading;
    bool wins;
};

class Level24Poses : public PhoneMoves, public ::testing::WithParamInterface<PoseCase> {};

// The reading is held for four seconds, so a level that answered every frame of it would report
// many wins. A wrong pose costs nothing: neither a win nor a cross.
TEST_P(Level24Poses, OnlyScreenDownShutsTheLaptopAndOnce) {
    const PoseCase c = GetParam();
    StartLevel(24);
    auto* lapt = Get<Level24::Lapt>("Laptop");
    ASSERT_NE(lapt, nullptr);
    Pose(c.reading);
    g().Wait(4);  // held: the screen-down phone wins once
    EXPECT_EQ(g().Count("win"), c.wins ? 1 : 0);
    EXPECT_EQ(g().Count("lose"), 0);
    auto* image = Get<engine::Image>("Laptop");
    ASSERT_NE(image, nullptr);
    // The two sides are booleans, so this also checks that the laptop still does not show img2 in
    // the poses that do not win. Sprites are compared by identity.
    EXPECT_EQ(image->sprite.get() == lapt->img2.get(), c.wins) << "the shut lid shows";
}

// The threshold lies on z alone and is strict: 0.81 shuts the laptop and 0.8 does not. Upside down
// has z = 0 and the tilts have z = -0.2, so they stay far from it.
INSTANTIATE_TEST_SUITE_P(Level24, Level24Poses,
                         ::testing::Values(PoseCase{"ScreenDown", kFaceDown, true},
                                           PoseCase{"JustPastTheBand", {0, 0, 0.81f}, true},
                                           // The band's edge is outside it.
                                           PoseCase{"OnTheBandsEdge", {0, 0, 0.8f}, false},
                                           PoseCase{"FaceUp", kFaceUp, false},
                                           PoseCase{"UpsideDown", kUpsideDown, false},
                                           PoseCase{"TiltedLeft", kTiltLeft, false},
                                           PoseCase{"TiltedRight", kTiltRight, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each tap waits for its cross to shrink, or the icon would take the next tap and the count would
// stop rising. Three crosses use nothing up: the pose still wins, and the win adds no fourth
// cross.
TEST_F(PhoneMoves, Level24EveryTapOnTheLaptopIsTheCrossAndScreenDownStillWins) {
    StartLevel(24);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(g().Tap("Laptop"));
        Settle();
        EXPECT_EQ(g().Count("lose"), i);
    }
    EXPECT_EQ(g().Count("win"), 0);
    Pose(kFaceDown);
    EXPECT_TRUE(g().WaitFor("win", 5));
    EXPECT_EQ(g().Count("lose"), 3);
}

// Level26: the spray can that the level object carries -----------------------------------------

TEST_F(PhoneMoves, Level26SprayIsWrongUntilShakenPushIsAlwaysWrongAndTheReadyCanWaits) {
    StartLevel(26);
    // The can's controller sits on the level's root object, so the test can read its isWin flag
    // and its water directly between taps.
    auto* can = levelRoot()->GetComponent<Level26::GamePlay>();
    ASSERT_NE(can, nullptr);
    ASSERT_TRUE(can->water);

    ASSERT_TRUE(g().Tap("Spray"));
    Settle();
    EXPECT_EQ(g().Count("lose"), 1) << "an unshaken can does not spray";
    ASSERT_TRUE(g().Tap("Push"));
    Settle();
    EXPECT_EQ(g().Count("lose"), 2);

    // Half a second is 30 frames, past the 20 that ready the can. The flag is checked after the
    // shaking has ended, so readiness is kept and not tied to the phone still moving.
    g().Shake(0.5);
    EXPECT_TRUE(can->isWin);
    ASSERT_TRUE(g().Tap("Push"));
    Settle();
    EXPECT_EQ(g().Count("lose"), 3) << "Push is wrong on a ready can too";
    EXPECT_FALSE(can->water->activeSelf());

    g().Wait(6);  // the can stays ready, however long the player waits
    ASSERT_TRUE(g().Tap("Spray"));
    // The water shows at once with the tap, while the win comes later. Checking it before WaitFor
    // keeps the two apart.
    EXPECT_TRUE(can->water->activeSelf());
    EXPECT_TRUE(g().WaitFor("win", 5));
    g().Wait(1);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 3);
}

// Even entries in `runs` are shaking and odd ones calm, so {15, 1, 25} means 15 frames shaken, one
// still, then 25 shaken.
struct ShakeCase {
    const char* name;
    // Runs of frames, shaking and calm by turns, the first one shaking.
    std::vector<int> runs;
    Vector3 shaking;
    bool ready;
};

class Level26Shakes : public PhoneMoves, public ::testing::WithParamInterface<ShakeCase> {};

// The dip cases show that the time is not summed: 15 + 15 = 30 shaken frames exceed 20, but
// neither run reaches it, so the can stays unready. After the same dip, 25 frames in one run are
// enough. In force, 1.3 squared is 1.69 and passes, while 1.2 squared is 1.44 and does not.
TEST_P(Level26Shakes, ACanIsReadyAfterAThirdOfASecondOfUnbrokenShaking) {
    const ShakeCase c = GetParam();
    StartLevel(26);
    for (size_t i = 0; i < c.runs.size(); ++i) {
        Pose(i % 2 == 0 ? c.shaking : kFaceUp);
        g().Frames(c.runs[i]);
    }
    // The phone lies still when Spray is tapped, so the result depends on the shaking that came
    // before and not on the reading at the tap.
    Pose(kFaceUp);
    g().Frames(2);
    ASSERT_TRUE(g().Tap("Spray"));
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), c.ready ? 1 : 0);
    EXPECT_EQ(g().Count("lose"), c.ready ? 0 : 1);
}

// A third of a second is 20 frames.
INSTANTIATE_TEST_SUITE_P(
    Level26, Level26Shakes,
    ::testing::Values(ShakeCase{"Unbroken", {25}, {0, 0, -1.3f}, true},
                      ShakeCase{"ShortOfAThird", {15}, {0, 0, -1.3f}, false},
                      ShakeCase{"OneFrameDipRestarts", {15, 1, 15}, {0, 0, -1.3f}, false},
                      ShakeCase{"UnbrokenAfterTheDip", {15, 1, 25}, {0, 0, -1.3f}, true},
                      // 1.44 g squared is no shake.
                      ShakeCase{"TooGentle", {60}, {0, 0, -1.2f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Level26: the wind, which the level object does not carry, on the level with its can -----------

class Level26Wind : public PhoneMoves {
protected:
    // The level with a WindFly of its own; `withCan` false takes the can's controller away, so
    // the wind is the level's only mechanism.
    Level26::WindFly* StartWithWind(bool withCan) {
        StartLevel(26);
        engine::GameObject* root = levelRoot();
        // Callers assert that the result is not null, so a level that failed to load stops the
        // test here instead of at the first use of the root.
        if (!root) return nullptr;
        // Hard shaking also readies the can, so its controller is switched off before the wind is
        // added. Any win counted afterwards is then the wind's own.
        if (!withCan) root->GetComponent<Level26::GamePlay>()->SetEnabled(false);
        engine::GameObject* wind = engine::GameObject::Create("Wind", root->transform());
        auto* fly = wind->AddComponent<Level26::WindFly>();
        // The new component gets two frames to start before the test changes the reading.
        g().Frames(2);
        return fly;
    }
};

struct WindCase {
    const char* name;
    Vector3 reading;
    int frames;
    bool wins;
};

class Level26WindCases : public Level26Wind, public ::testing::WithParamInterface<WindCase> {};

// The limit lies between 1.95 squared, about 3.8, and 2.2 squared, 4.84. HardForLong lasts 300
// frames, five times the second needed, yet may win only once. HardButShort stops ten frames
// before the 60.
TEST_P(Level26WindCases, ASecondOfUnbrokenHardShakingWinsOnce) {
    const WindCase c = GetParam();
    ASSERT_NE(StartWithWind(false), nullptr);
    Pose(c.reading);
    g().Frames(c.frames);
    Pose(kFaceUp);
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), c.wins ? 1 : 0);
    EXPECT_EQ(g().Count("lose"), 0);
}

// A second is 60 frames.
INSTANTIATE_TEST_SUITE_P(
    Level26, Level26WindCases,
    ::testing::Values(WindCase{"HardForASecond", {0, 0, -2.2f}, 65, true},
                      WindCase{"HardForLong", {0, 0, -2.2f}, 300, true},
                      WindCase{"HardButShort", {0, 0, -2.2f}, 50, false},
                      // 3.8 g squared readies a can but blows no wind, however long.
                      WindCase{"BetweenTheThresholds", {0, 0, -1.95f}, 300, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Three runs of 50 make 150 hard frames, far more than 60, but the single calm frame after each
// one sends the count back to zero. The last shake, 1.2 s or 72 frames without a break, shows that
// the wind still works after all the restarts.
TEST_F(Level26Wind, ADipInTheHardShakingStartsTheSecondAgain) {
    ASSERT_NE(StartWithWind(false), nullptr);
    for (int run = 0; run < 3; ++run) {
        Pose({0, 0, -2.2f});
        g().Frames(50);
        Pose(kFaceUp);
        g().Frames(1);
    }
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 0);
    g().Shake(1.2);
    EXPECT_TRUE(g().WaitFor("win", 5));
}

// The shake after the spray lasts 90 frames, past both the wind's 60 and the 1.2 s to the tick, so
// both mechanisms come due while it runs. Only one win may be counted, then and after a further
// shake.
TEST_F(Level26Wind, TheSprayWinStopsTheWind) {
    Level26::WindFly* fly = StartWithWind(true);
    ASSERT_NE(fly, nullptr);
    g().Shake(0.5);
    ASSERT_TRUE(g().Tap("Spray"));
    // The tick comes 1.2 s after the spray: the wind blows meanwhile and after.
    g().Shake(1.5);
    ASSERT_TRUE(g().WaitFor("win", 5));
    g().Shake(1.5);
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
}

// 72 frames pass both limits: the can is ready at 20 and the wind wins at 60. Since a tap can no
// longer reach the button, Spray() is called directly, and the hidden water shows that it stopped
// before doing anything.
TEST_F(Level26Wind, TheWindWinStopsTheSpray) {
    ASSERT_NE(StartWithWind(true), nullptr);
    auto* can = levelRoot()->GetComponent<Level26::GamePlay>();
    g().Shake(1.2);
    ASSERT_TRUE(g().WaitFor("win", 5));
    ASSERT_TRUE(can->isWin) << "the shaking readied the can as well";
    can->Spray();  // input is closed; the bound call itself must not win again
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_FALSE(can->water->activeSelf());
}

}  // namespace
}  // namespace level_play
