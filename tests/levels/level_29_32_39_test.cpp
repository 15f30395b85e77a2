// Levels 29, 32 and 39 played with real touches: the instant noodles that need boiled water and
// the spice before the lid, the three candles of the birthday cake, and the window that only the
// stone of the question breaks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Selectors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"
#include "levels/Level29/NoodleBox.h"
#include "levels/Level29/Pour.h"
#include "levels/Level32/BirthdayCake.h"
#include "levels/Level39/Window.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"
#include "toolkit/ActionCount.h"
#include "toolkit/MObject.h"
#include "toolkit/MoveTrigger.h"

namespace level_play {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Plays three levels by touch and checks their counts, pictures and positions. The shared fixture
// turns selectors into screen or world points and offers two ways to touch: whole drags and taps
// through the harness, or single finger events sent to the input source. The second way can stop a
// drag at the very moment of contact. A finger moved that way stays down until the test lifts it,
// and frames must run between events for the game to take them in.
class Levels29To39 : public LevelPlayTest {
protected:
    // A missing point is reported and replaced by (0, 0), so the test goes on without reading an
    // empty optional; what follows then aims at the wrong place.
    Vector2 PointOf(const std::string& selector) {
        auto p = engine::ScreenPointOf(Find(selector));
        EXPECT_TRUE(p.has_value()) << selector;
        return p.value_or(Vector2{});
    }
    // Reads the position at the moment of the call, so a home position has to be saved before the
    // object moves.
    Vector3 WorldOf(const std::string& selector) {
        GameObject* go = Find(selector);
        EXPECT_NE(go, nullptr) << selector;
        return go ? go->transform()->position() : Vector3{};
    }
    // Turns a world position into the pixels that touches use, so the two can be compared; the
    // depth is dropped.
    static Vector2 OnScreen(Vector3 world) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The tick or cross on screen now, wherever it was made.
    static GameObject* Tick() { return GameObject::Find("Tick(Clone)"); }
    static GameObject* Cross() { return GameObject::Find("Cross(Clone)"); }

    // Finger `id`, already down, moves from `from` to `to` in small steps, a frame each, until
    // `stop` says so; it stays down where it got to, which is returned.
    template <class Stop>
    Vector2 MoveUntil(int id, Vector2 from, Vector2 to, Stop stop) {
        // The move is cut into 40 parts, one frame each: a way of 400 pixels goes 10 at a time, so
        // a contact is noticed close to where it happens.
        constexpr int kSteps = 40;
        Vector2 at = from;
        // The stop test comes before each step: if it already holds, the finger does not move and
        // `from` is returned. Running out of steps ends the loop too, so callers check for
        // themselves that the contact came.
        for (int i = 1; i <= kSteps && !stop(); ++i) {
            // Measured from the start and not from the last point, so the last step ends on `to`
            // without added-up rounding.
            at = from + (to - from) * (static_cast<float>(i) / kSteps);
            engine::Input::source().TouchMove(id, at);
            // Lets the game handle the move before `stop` looks at it again.
            g().Frames(1);
        }
        return at;
    }
    template <class Stop>
    Vector2 PressAndMove(int id, Vector2 from, Vector2 to, Stop stop) {
        engine::Input::source().TouchDown(id, from);
        // The press gets two frames of its own, so that it is taken in before the finger starts to
        // move.
        g().Frames(2);
        return MoveUntil(id, from, to, stop);
    }
    // The shell's icon once it has come, within a few frames.
    GameObject* WaitForCross() {
        // Leaves as soon as the icon is there, and returns null after ten frames without it, which
        // the caller has to check.
        for (int i = 0; i < 10 && !Cross(); ++i) g().Frames(1);
        return Cross();
    }
};

// Level29 ------------------------------------------------------------------------------------

class Level29Noodles : public Levels29To39 {
protected:
    Level29::Kettle* Kettle() { return Get<Level29::Kettle>("Kettle"); }
    ActionCount* Count() { return Get<ActionCount>("Box"); }
    void Boil() {
        // An ASSERT in a helper leaves only the helper: if the tap fails, the test that called it
        // still goes on.
        ASSERT_TRUE(g().Tap("name:Kettle")) << g().failure();
        g().Wait(0.8);
    }
    // Dragged onto the box, poured and gone.
    void Pour(const std::string& thing) {
        ASSERT_TRUE(g().Drag("name:" + thing, "name:Box", 0.6)) << g().failure();
        // Covers the whole pour, so that the count and the hidden object can be checked as soon as
        // this returns.
        g().Wait(2);
        EXPECT_FALSE(Shown(thing)) << thing << " hides once poured";
    }
};

// The parameter is the order in which the two things are poured.
class Level29Orders : public Level29Noodles,
                      public ::testing::WithParamInterface<std::vector<std::string>> {};

// Each pour must raise the count by one, whichever comes first, and the lid closes the box only
// after both. The steam is checked too, as the sign that the water has boiled.
TEST_P(Level29Orders, BoiledWaterAndSpiceInEitherOrderThenTheLidWinOnce) {
    StartLevel(29);
    Boil();
    EXPECT_TRUE(Kettle()->isBoiled);
    EXPECT_NEAR(Get<engine::Image>("Kettle/Steam")->color().a, 0.8f, 1e-3);
    int poured = 0;
    for (const std::string& thing : GetParam()) {
        Pour(thing);
        // The expected count rises with each pass: 1 after the first thing, 2 after the second.
        EXPECT_EQ(Count()->CurrentFinishedAction, ++poured);
    }
    EXPECT_FALSE(Shown("FallingWater"));
    EXPECT_FALSE(Shown("FallingSpice"));
    EXPECT_FALSE(Shown("Box/Smoke"));

    ASSERT_TRUE(g().Tap("name:Box"));
    // Compares the sprite pointers, so the box must show the very picture its NoodleBox holds for
    // the closed state.
    EXPECT_EQ(Get<engine::Image>("Box")->sprite.get(),
              Get<Level29::NoodleBox>("Box")->closedNoodleBoxSprite.get());
    ASSERT_TRUE(g().WaitFor("win", 5));
    EXPECT_TRUE(Shown("Box/Smoke"));
    // Time for a second win to show, if one were still on its way.
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
}

// Tests are named after the first thing poured: KettleFirst and SpiceFirst.
INSTANTIATE_TEST_SUITE_P(Level29, Level29Orders,
                         ::testing::Values(std::vector<std::string>{"Kettle", "Spice"},
                                           std::vector<std::string>{"Spice", "Kettle"}),
                         [](const auto& info) { return info.param.front() + "First"; });

// Boiling counts only before the drop. The kettle goes over the box cold and is tapped while it
// pours, so only the spice is counted, and closing the box with a count of 1 loses.
TEST_F(Level29Noodles, AKettleTappedAfterItsDropStaysColdAndTheBoxThenLosesWithAReload) {
    StartLevel(29);
    // Held on to: the kettle hides once poured.
    Level29::Kettle* kettle = Kettle();
    auto* steam = Get<engine::Image>("Kettle/Steam");
    ASSERT_TRUE(g().Drag("name:Kettle", "name:Box", 0.6)) << g().failure();
    g().Wait(0.4);  // tipped over the box, still pouring
    // Makes sure the kettle is still there to be tapped; once hidden, the tap would prove nothing.
    ASSERT_TRUE(Shown("Kettle"));
    ASSERT_TRUE(g().Tap("name:Kettle")) << g().failure();
    g().Wait(2);
    EXPECT_FALSE(kettle->isBoiled);
    EXPECT_EQ(steam->color().a, 0);
    EXPECT_EQ(Count()->CurrentFinishedAction, 0) << "cold water does not count";

    Pour("Spice");
    EXPECT_EQ(Count()->CurrentFinishedAction, 1);
    ASSERT_TRUE(g().Tap("name:Box"));
    ASSERT_TRUE(g().WaitFor("reload", 5));
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 1);
}

// Covers the narrow moment between contact and pour. The drag is stopped at the first step where
// isTriggered holds, with the finger still over the kettle.
TEST_F(Level29Noodles, ReleasedOnTheKettleRightAfterTheContactItPoursCold) {
    StartLevel(29);
    Level29::Kettle* kettle = Kettle();
    const Vector2 at =
        PressAndMove(0, PointOf("Kettle"), PointOf("Box"), [&] { return kettle->isTriggered; });
    ASSERT_TRUE(kettle->isTriggered);
    // The finger lifts over the kettle before it slides away to pour: the release is a click
    // on the kettle, after the contact, and must not boil the water on the way.
    const auto hits = engine::PointerEvents::current().RaycastAll(at);
    ASSERT_FALSE(hits.empty());
    // The kettle's picture must be the topmost thing under the finger, or the release would not be
    // a click on the kettle and the test would pass without testing it.
    ASSERT_EQ(hits.front().gameObject.get(), Find("Kettle/Picture"));
    engine::Input::source().TouchUp(0);
    g().Frames(2);
    EXPECT_EQ(Get<MoveTrigger>("Kettle"), nullptr) << "the drag ended with the contact";
    g().Wait(2);
    EXPECT_FALSE(kettle->isBoiled);
    EXPECT_EQ(Count()->CurrentFinishedAction, 0);
}

// Sets up a reload in the middle of a pour, with one finger holding the kettle and another closing
// the box. Work left over from the old level must not reach its objects.
TEST_F(Level29Noodles, TheBoxClosedWhileTheKettleIsStillHeldReloadsMidPourSafely) {
    StartLevel(29);
    Boil();
    Level29::Kettle* kettle = Kettle();
    auto& input = engine::Input::source();
    const Vector2 kettleAt = PointOf("Kettle");
    input.TouchDown(0, kettleAt);
    g().Frames(2);
    // A second finger closes the box too early: the reload comes 2.4 s later.
    input.TouchDown(1, PointOf("Box"));
    // The down and the up need a frame between them to be seen as a tap on the box.
    g().Frames(1);
    input.TouchUp(1);
    // Delays the contact so that the pour is still running at the reload: 0.7 s plus at most 40
    // frames of moving leaves about a second of the 2.4 s.
    g().Wait(0.7);
    // The held kettle still reaches the box and starts pouring; the reload lands mid-pour.
    MoveUntil(0, kettleAt, PointOf("Box"), [&] { return kettle->isTriggered; });
    ASSERT_TRUE(kettle->isTriggered);
    input.TouchUp(0);
    // The reload can take the kettle away while the loop runs, so this reference is tested before
    // each use.
    engine::Ref<GameObject> pouring(kettle->gameObject());
    // Tipped over the box and pouring out, not yet hidden, when the level goes.
    bool midPour = false;
    // Stops at the reload, or after 300 frames if it never comes, which the check below reports.
    for (int frame = 0; frame < 300 && !g().Saw("reload"); ++frame) {
        // Written anew before each frame, so after the loop it tells how the kettle stood just
        // before the reload: present, active and tipped to 40 degrees.
        midPour = pouring && pouring->activeSelf() &&
                  std::fabs(pouring->transform()->eulerAngles().z - 40) < 0.01f;
        g().Frames(1);
    }
    ASSERT_TRUE(g().Saw("reload"));
    ASSERT_TRUE(midPour) << "the reload did not come in the middle of the pour";
    // Time for callbacks left from the cut-off pour to run and log an error, if there were any.
    g().Wait(3);
    EXPECT_FALSE(g().Logged("MissingReference"));
    EXPECT_EQ(g().Count("win"), 0);
    // Looked up again, because `kettle` points into the level that was replaced.
    ASSERT_NE(Kettle(), nullptr);
    EXPECT_FALSE(Kettle()->isTriggered) << "the level came back fresh";
    EXPECT_EQ(Count()->CurrentFinishedAction, 0);
}

// Level32 ------------------------------------------------------------------------------------

class Level32Cake : public Levels29To39 {
protected:
    Level32::BirthdayCake* Cake() { return Get<Level32::BirthdayCake>("Cake"); }
    // Drags a candle to the cake and waits for it to slide into its place, so positions can be
    // compared at once.
    void Place(const std::string& candle) {
        ASSERT_TRUE(g().Drag("name:" + candle, "name:Cake", 0.6)) << g().failure();
        g().Wait(0.8);
    }
    // Compares x and y only, so a difference in depth does not count.
    void ExpectAt(const std::string& candle, const std::string& place) {
        const Vector3 at = WorldOf(candle);
        const Vector3 want = WorldOf(place);
        EXPECT_NEAR(at.x, want.x, 1e-3) << candle << " on " << place;
        EXPECT_NEAR(at.y, want.y, 1e-3) << candle << " on " << place;
    }
    // Something that is not one of the candles, laid over the cake.
    GameObject* Stranger(bool dragged) {
        GameObject* go = engine::CreateUiObject("Stranger", levelRoot()->transform());
        // Laid on the cake from the start, so it touches without any drag.
        go->transform()->SetPosition(WorldOf("Cake"));
        auto* collider = go->AddComponent<engine::BoxCollider2D>();
        collider->SetSize({60, 60});
        collider->SetIsTrigger(true);
        // With an MObject it looks like a candle that can be moved; without one it is a plain
        // collider.
        if (dragged) go->AddComponent<MObject>();
        return go;
    }
};

class Level32Orders : public Level32Cake,
                      public ::testing::WithParamInterface<std::vector<std::string>> {};

// Places are filled in the order of arrival, not by the candle's number: in the second case
// Candle3 goes to Place1, Candle1 to Place2 and Candle2 to Place3.
TEST_P(Level32Orders, EachCandleTakesTheNextPlaceAndTheThirdWinsOnce) {
    StartLevel(32);
    const std::vector<std::string>& order = GetParam();
    for (size_t i = 0; i < order.size(); ++i) {
        Place(order[i]);
        EXPECT_EQ(Cake()->_currentPositionToPlace, static_cast<int>(i + 1));
        ExpectAt(order[i], "Cake/Place" + std::to_string(i + 1));
        EXPECT_FALSE(Get<MObject>(order[i])->canMove) << "a placed candle stays";
        // No win may come before the last candle; after it the win may arrive at any moment, so
        // the check is skipped.
        if (i + 1 < order.size()) {
            EXPECT_EQ(g().Count("win"), 0);
        }
    }
    ASSERT_TRUE(g().WaitFor("win", 5));
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Level32, Level32Orders,
    ::testing::Values(std::vector<std::string>{"Candle1", "Candle2", "Candle3"},
                      std::vector<std::string>{"Candle3", "Candle1", "Candle2"}),
    [](const auto& info) { return info.param.front() + "First"; });

// What touches the cake besides the candles, and how many candles are placed before it.
struct StrangerCase {
    std::string name;
    bool dragged;  // carries an MObject as the candles do
    int candlesFirst;
};

class Level32Strangers : public Level32Cake, public ::testing::WithParamInterface<StrangerCase> {};

// A stranger must neither use up a place nor be moved to one, and the candles after it must still
// get theirs. With one candle first, the count stays 1 and Candle2 still goes to Place2.
TEST_P(Level32Strangers, ATouchThatIsNoFreeCandleTakesNoPlace) {
    const StrangerCase c = GetParam();
    StartLevel(32);
    for (int i = 1; i <= c.candlesFirst; ++i) Place("Candle" + std::to_string(i));
    GameObject* stranger = Stranger(c.dragged);
    const Vector3 where = stranger->transform()->position();
    g().Wait(1);
    EXPECT_EQ(Cake()->_currentPositionToPlace, c.candlesFirst);
    EXPECT_NEAR(stranger->transform()->position().x, where.x, 1e-3) << "it is not placed";
    EXPECT_NEAR(stranger->transform()->position().y, where.y, 1e-3) << "it is not placed";
    if (c.dragged) {
        // Being placed would switch canMove off, as it does for a candle; still true means the
        // cake left it alone.
        EXPECT_TRUE(stranger->GetComponent<MObject>()->canMove);
    }

    // Goes on from the first candle not yet placed; when all were placed first, it does nothing.
    for (int i = c.candlesFirst + 1; i <= Level32::BirthdayCake::kCandles; ++i) {
        const std::string candle = "Candle" + std::to_string(i);
        Place(candle);
        ExpectAt(candle, "Cake/Place" + std::to_string(i));
    }
    // Waits out the win and a little more, so the count also shows that the stranger brought no
    // second one.
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), 1);
}

INSTANTIATE_TEST_SUITE_P(Level32, Level32Strangers,
                         ::testing::Values(StrangerCase{"PlainThingFirst", false, 0},
                                           StrangerCase{"PlainThingAfterOneCandle", false, 1},
                                           StrangerCase{"FourthCandle", true, 3},
                                           StrangerCase{"PlainThingAfterAll", false, 3}),
                         [](const auto& info) { return info.param.name; });

// A drop off the cake is no mistake to be punished: the candle returns, no place is taken and no
// loss is counted.
TEST_F(Level32Cake, ACandleDroppedBesideTheCakeGoesHomeAndCountsNothing) {
    StartLevel(32);
    const Vector3 home = WorldOf("Candle2");
    ASSERT_TRUE(g().Drag("name:Candle2", "name:Mia", 0.5)) << g().failure();
    g().Wait(1.5);
    const Vector3 back = WorldOf("Candle2");
    EXPECT_NEAR(back.x, home.x, 1e-3);
    EXPECT_NEAR(back.y, home.y, 1e-3);
    EXPECT_EQ(Cake()->_currentPositionToPlace, 0);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 0);
}

// Level39 ------------------------------------------------------------------------------------

class Level39Window : public Levels29To39 {};

// Follows the order of events after the stone meets the glass: the crack is there at once, the
// window shakes for a second, then the tick appears and the win comes last.
TEST_F(Level39Window, TheStoneCracksTheGlassAndTheTickWaitsForTheShake) {
    StartLevel(39);
    auto* stone = Get<Level39::TextWindowInteraction>("Stone");
    ASSERT_NE(stone, nullptr);
    EXPECT_FALSE(Shown("Window/Crack"));
    const Vector3 windowHome = WorldOf("Window");

    PressAndMove(0, PointOf("Stone"), PointOf("Window"), [&] { return stone->isTriggered; });
    ASSERT_TRUE(stone->isTriggered);
    engine::Input::source().TouchUp(0);
    EXPECT_TRUE(Shown("Window/Crack"));
    EXPECT_EQ(Get<MoveTrigger>("Stone"), nullptr) << "the drag ends with the contact";

    // The crack fades in and the window shakes for a second; the tick only after that.
    bool shook = false;
    // Steps about 57 frames of a sixtieth of a second, stopping just short of the full second so
    // that the tick is not yet due on the last one.
    for (double t = 0; t < 0.95; t += 1.0 / 60) {
        g().Frames(1);
        EXPECT_EQ(Tick(), nullptr) << "a tick " << t << " s into the shake";
        const Vector3 at = WorldOf("Window");
        // Stays true once the window has been seen off its place, since it may pass through its
        // home position in the middle of the shake.
        shook = shook || std::fabs(at.x - windowHome.x) + std::fabs(at.y - windowHome.y) > 1e-4;
    }
    EXPECT_TRUE(shook);
    // Brings the time to about 1.15 s, past the end of the shake.
    g().Wait(0.2);
    EXPECT_NE(Tick(), nullptr);
    EXPECT_NEAR(Get<engine::CanvasGroup>("Window/Crack")->alpha(), 1, 1e-3);
    // The stone comes to rest 0.05 world units below the crack's centre.
    const Vector3 rest = WorldOf("Window/Crack") - Vector3(0, 0.05f, 0);
    EXPECT_NEAR(WorldOf("Stone").x, rest.x, 1e-3);
    EXPECT_NEAR(WorldOf("Stone").y, rest.y, 1e-3);
    EXPECT_NEAR(WorldOf("Window").x, windowHome.x, 1e-3) << "the shake ends where it began";
    EXPECT_NEAR(WorldOf("Window").y, windowHome.y, 1e-3);

    ASSERT_TRUE(g().WaitFor("win", 5));
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
}

// A missed drop of the stone must leave it free to be dragged again, so the second drag in the
// same level still wins.
TEST_F(Level39Window, TheStoneDroppedBesideTheWindowGoesBackAndStillWinsLater) {
    StartLevel(39);
    const Vector3 home = WorldOf("Stone");
    // To the right, clear of the glass.
    ASSERT_TRUE(g().Drag("name:Stone", {{"at", "name:Stone"}, {"offset", {300, 60}}}, 0.5))
        << g().failure();
    g().Wait(1);
    EXPECT_NEAR(WorldOf("Stone").x, home.x, 1e-3);
    EXPECT_NEAR(WorldOf("Stone").y, home.y, 1e-3);
    EXPECT_EQ(g().Count("lose"), 0) << "the right answer never shows the cross";
    ASSERT_TRUE(g().Drag("name:Stone", "name:Window", 0.5)) << g().failure();
    EXPECT_TRUE(g().WaitFor("win", 5));
}

// A thing that cannot break the glass, and how far it is dragged before it is let go.
struct WrongCase {
    std::string thing;
    Vector2 offset;  // where the finger lets go, from the thing, in pixels (0: a tap)
};

class Level39Wrong : public Level39Window, public ::testing::WithParamInterface<WrongCase> {};

// The release alone decides here: wherever the finger lifts, the cross must appear at that point
// and one loss be counted, even with the thing over the window.
TEST_P(Level39Wrong, LettingGoOfASoftThingShowsTheCrossUnderTheFinger) {
    const WrongCase c = GetParam();
    StartLevel(39);
    const Vector3 home = WorldOf(c.thing);
    const Vector2 from = PointOf(c.thing);
    const Vector2 to = from + c.offset;
    auto& input = engine::Input::source();
    // The stop test is never true, so all 40 steps are made. For an offset of zero the finger
    // stays on one spot, which makes it a slow tap.
    PressAndMove(0, from, to, [] { return false; });
    g().Frames(3);  // the thing catches up with the finger
    input.TouchUp(0);
    GameObject* cross = WaitForCross();
    ASSERT_NE(cross, nullptr);
    // The icon's world position is turned back into pixels to be compared with the finger, within
    // 2 pixels.
    const Vector2 shown = OnScreen(cross->transform()->position());
    EXPECT_NEAR(shown.x, to.x, 2) << "the cross stands where the finger let go";
    EXPECT_NEAR(shown.y, to.y, 2);

    g().Wait(2);
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_FALSE(Shown("Window/Crack")) << "a soft thing touches nothing";
    EXPECT_NEAR(WorldOf(c.thing).x, home.x, 1e-3) << "it slides back";
    EXPECT_NEAR(WorldOf(c.thing).y, home.y, 1e-3);
}

// Covers a tap without movement, a long drag up to the glass and a short drag to the side; each
// test carries the name of its thing.
INSTANTIATE_TEST_SUITE_P(Level39, Level39Wrong,
                         ::testing::Values(WrongCase{"Feather", {0, 0}},
                                           // Dragged up onto the glass.
                                           WrongCase{"Balloon", {40, 700}},
                                           WrongCase{"Teddy", {-150, 250}}),
                         [](const auto& info) { return info.param.thing; });

}  // namespace
}  // namespace level_play
