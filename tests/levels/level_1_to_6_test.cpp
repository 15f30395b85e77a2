// The first tap-and-answer levels played through real touches: Level1's shuffled foods, Level2's
// circle and growing line, the red pick of Level4 and Level6, and Level5's candy count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "base/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "levels/Level1/Level1.h"
#include "levels/Level2/Level2.h"
#include "levels/Level4/Level4.h"
#include "levels/Level5/Level5.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/MainController.h"

namespace level_play {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Fixture of the plain tests here and, through Level4And6, of the parameterised ones. StartLevel
// and g() come from LevelPlayTest; this class adds lookups of the answer marks and a tap at a free
// point.
class Level1To6 : public LevelPlayTest {
protected:
    // The tick or cross on screen now, wherever it was made.
    GameObject* Tick() { return GameObject::Find("Tick(Clone)"); }
    // Looked up again at each call, since marks come and go while a test runs; null means that
    // none is found at that moment.
    GameObject* Cross() { return GameObject::Find("Cross(Clone)"); }
    // A finger down and up at a world point (the press sees the point's ray hit).
    void TapWorld(Vector3 world) {
        // The main camera turns the world point into screen pixels. A frame runs after the press
        // and another after the release, so the level sees them apart, and two frames of play have
        // passed when the call returns.
        Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        engine::Input::source().TouchDown(0, {s.x, s.y});
        g().Frames(1);
        engine::Input::source().TouchUp(0);
        g().Frames(1);
    }
};

// Level1 ----------------------------------------------------------------------------------------

TEST_F(Level1To6, Level1FoodsStandOnAPermutationOfTheirPlacesAndTheCheeseWinsAnywhere) {
    // Anchored positions of three columns and two rows, kept as whole numbers so that rounded
    // coordinates compare exactly.
    const std::set<std::pair<int, int>> places = {{-300, 150},  {0, 150},  {300, 150},
                                                  {-300, -150}, {0, -150}, {300, -150}};
    std::set<std::pair<int, int>> cheesePlaces;
    // Fixed seeds make the shuffles repeatable. Every pass loads the level again, while
    // cheesePlaces gathers over all six.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        StartLevel(1, seed);
        auto* play = levelRoot()->GetComponent<Level1::GamePlay>();
        ASSERT_NE(play, nullptr);
        // A set drops duplicates: two foods on one place would leave one of the six places out and
        // fail the comparison.
        std::set<std::pair<int, int>> taken;
        for (auto& food : play->objFoods) {
            Vector2 p = food->anchoredPosition();
            taken.insert({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
        }
        EXPECT_EQ(taken, places) << "every place used once";
        Vector2 c = Find("Foods/Cheese")->GetComponent<engine::RectTransform>()->anchoredPosition();
        cheesePlaces.insert(
            {static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y))});

        // Found by its tag and not by a position, so the tap follows the winning food to wherever
        // this seed put it.
        ASSERT_TRUE(g().Tap("tag:ObjWiner"));
        EXPECT_TRUE(g().WaitFor("win", 5));
        EXPECT_EQ(g().Count("lose"), 0);
    }
    // Two seeds may put the cheese on the same place by chance, so what counts is more than one
    // place over all the seeds.
    EXPECT_GT(cheesePlaces.size(), 1u) << "the foods really move between loads";
}

TEST_F(Level1To6, Level1WrongFoodShowsTheCrossAndPlayGoesOn) {
    StartLevel(1);
    ASSERT_TRUE(g().Tap("Foods/Egg"));
    g().Frames(2);
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_NE(Cross(), nullptr);
    // Time for a late win to show itself. After it the same load, without a restart, must still
    // take the right answer.
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 0);
    ASSERT_TRUE(g().Tap("Foods/Cheese"));
    EXPECT_TRUE(g().WaitFor("win", 5));
}

// Level2 ----------------------------------------------------------------------------------------

TEST_F(Level1To6, Level2CircleThenLineThenTick) {
    StartLevel(2);
    auto* line = Get<DrawLineSegment>("Line");
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(Shown("Circle"));
    ASSERT_TRUE(g().Tap("Giraffe"));
    EXPECT_TRUE(Shown("Circle")) << "the circle marks the pick at once";

    // The two waits stand on either side of the 0.5 s: 0.4 s is short of it, and 0.4 + 0.2 = 0.6 s
    // is past it.
    g().Wait(0.4);
    EXPECT_FALSE(line->canDraw) << "the line waits 0.5 s after the circle";
    g().Wait(0.2);
    EXPECT_TRUE(line->canDraw);

    // A second tap, right or wrong, while the routine runs does nothing.
    ASSERT_TRUE(g().Tap("Turtle"));
    ASSERT_TRUE(g().Tap("Giraffe"));

    while (line->drawTimer < line->drawTime) g().Frames(1);
    // The loop above goes frame by frame, so these checks start as soon as the timer reaches
    // drawTime, and the tick's delay below is counted from there.
    auto* lr = line->lineRenderer.get();
    Vector3 end = Find("Apple")->transform()->position();
    EXPECT_NEAR(lr->GetPosition(1).x, end.x, 0.05f);
    EXPECT_NEAR(lr->GetPosition(1).y, end.y, 0.05f) << "the line reaches the apple";
    EXPECT_EQ(lr->sortingOrder, 10);

    // 0.2 s falls short of the tick's 0.25 s, and the 0.1 s after it makes 0.3 s.
    g().Wait(0.2);
    EXPECT_EQ(Tick(), nullptr) << "the tick waits 0.25 s after the line";
    g().Wait(0.1);
    EXPECT_NE(Tick(), nullptr);
    EXPECT_EQ(lr->sortingOrder, 0);

    EXPECT_TRUE(g().WaitFor("win", 5));
    // One more second gives the extra taps made during the routine time to cause a second win,
    // which the exact count would show.
    g().Wait(1);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
}

TEST_F(Level1To6, Level2WrongAnimalShowsTheCrossAndTheGiraffeStillWins) {
    StartLevel(2);
    ASSERT_TRUE(g().Tap("Penguin"));
    g().Frames(2);
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_FALSE(Shown("Circle"));
    g().Wait(2);
    ASSERT_TRUE(g().Tap("Giraffe"));
    EXPECT_TRUE(g().WaitFor("win", 5));
}

TEST_F(Level1To6, Level2LineDestroyedWhileDrawingDoesNotHoldTheWin) {
    StartLevel(2);
    ASSERT_TRUE(g().Tap("Giraffe"));
    // 0.7 s is past the 0.5 s before the line may draw, so the line's object goes after the
    // routine has reached the drawing step. The win must then come without the line's timer.
    g().Wait(0.7);
    engine::Destroy(Find("Line"));
    EXPECT_TRUE(g().WaitFor("win", 5));
}

// Level4 and Level6 -----------------------------------------------------------------------------

struct PickCase {
    // Level number for StartLevel. The two paths below are looked up inside the level it loads.
    int dev;
    const char* winner;
    const char* wrong;
};

class Level4And6 : public Level1To6, public ::testing::WithParamInterface<PickCase> {};

TEST_P(Level4And6, UntaggedObjectGetsNoReaction) {
    const PickCase c = GetParam();
    StartLevel(c.dev);
    auto* image = Get<engine::Image>(c.wrong);
    ASSERT_NE(image, nullptr);
    // A copy taken before the tap, so the last check compares the colour with its old value and
    // not with itself.
    const engine::Color before = image->color();
    ASSERT_TRUE(g().Tap(c.wrong));
    // A right pick brings its tick after about half a second, so 3 s leaves ample room for a late
    // reaction.
    g().Wait(3);
    EXPECT_EQ(g().Count("lose"), 0) << "no cross, no fail sound";
    EXPECT_EQ(Cross(), nullptr);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(image->color(), before);
}

TEST_P(Level4And6, TaggedObjectTurnsRedAndTheTickShowsAtTheFingerHalfASecondLater) {
    const PickCase c = GetParam();
    StartLevel(c.dev);
    GameObject* winner = Find(c.winner);
    ASSERT_NE(winner, nullptr);
    // Off the centre, so the touch point and the object's place differ.
    Vector3 corners[4];
    winner->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    // corners[0] and corners[2] are opposite, so 0.8 of the way lies well off the centre: on a 100
    // by 50 object it is (80, 40), where the centre is (50, 25).
    Vector3 touch = corners[0] + (corners[2] - corners[0]) * 0.8f;
    TapWorld(touch);

    EXPECT_EQ(winner->GetComponent<engine::Image>()->color(), engine::Color(1, 0, 0, 1));
    // 0.4 s is short of the half second, and 0.4 + 0.15 = 0.55 s is past it.
    g().Wait(0.4);
    EXPECT_EQ(Tick(), nullptr);
    g().Wait(0.15);
    GameObject* tick = Tick();
    ASSERT_NE(tick, nullptr);
    EXPECT_NEAR(tick->transform()->position().x, touch.x, 0.02f);
    EXPECT_NEAR(tick->transform()->position().y, touch.y, 0.02f);
    // At its largest the tick is as big as the play scene's template: 360 of 1920 rows.
    float widest = 0;
    // The tick grows and then shrinks, so the largest width over the frames is kept. Tick() is
    // asked again on every pass because the object can be gone after a frame, which also ends the
    // loop.
    for (int frame = 0; frame < 60 && Tick(); ++frame) {
        Vector3 c[4];
        Tick()->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        const engine::Camera* cam = engine::Camera::main();
        // Both corners are projected to the screen, so the width is in pixels and can be compared
        // with a share of the screen height.
        widest = std::max(
            widest, std::fabs(cam->WorldToScreenPoint(c[2]).x - cam->WorldToScreenPoint(c[0]).x));
        g().Frames(1);
    }
    EXPECT_NEAR(widest, 360.0f * engine::Screen::height() / 1920, 8);

    TapWorld(touch);  // no second win: the flag alone guards it
    EXPECT_TRUE(g().WaitFor("win", 5));
    g().Wait(1);
    EXPECT_EQ(g().Count("win"), 1);
}

TEST_P(Level4And6, AReloadBeforeTheWinLeavesTheFreshLoadUnwon) {
    const PickCase c = GetParam();
    // Each moment falls in another step of the pending ending: before the tick, while it grows,
    // while it shrinks, and in the wait before the win.
    for (double after : {0.2, 0.8, 1.5, 1.85}) {
        SCOPED_TRACE(after);
        // The zero win count below must hold in the later passes too, so it relies on the win that
        // closed the pass before no longer being counted after this start.
        StartLevel(c.dev);
        // The stored level before the pick. A win left over from the old load that moved it on
        // would show in the comparison below.
        const int store = Prefs::currentLevel();
        ASSERT_TRUE(g().Tap(c.winner));
        g().Wait(after);
        // Taken just before the reload, so loads + 1 means one load and no second one from the old
        // ending.
        const int loads = g().Count("level");
        ASSERT_TRUE(MainController::Instance());
        MainController::Instance()->ReloadLevel();
        // Long enough for the old ending to have run out even when the reload came at 0.2 s.
        g().Wait(4);
        EXPECT_EQ(g().Count("level"), loads + 1);
        EXPECT_EQ(g().Count("win"), 0) << "the fresh level was won with no input";
        EXPECT_EQ(Tick(), nullptr);
        EXPECT_EQ(Prefs::currentLevel(), store);
        // The fresh load still plays and wins by its own tap.
        ASSERT_TRUE(g().Tap(c.winner));
        EXPECT_TRUE(g().WaitFor("win", 5));
    }
}

INSTANTIATE_TEST_SUITE_P(Picks, Level4And6,
                         ::testing::Values(PickCase{4, "Items/Carrot", "Items/Apple"},
                                           PickCase{6, "Items/Camel", "Items/Fish"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.dev); });

// Level5 ----------------------------------------------------------------------------------------

TEST_F(Level1To6, Level5ElevenWinsWhateverTheCopies) {
    for (uint32_t seed : {1u, 2u, 3u, 7u}) {
        SCOPED_TRACE(seed);
        StartLevel(5, seed);
        EXPECT_EQ(Find("RightPlate")->transform()->childCount(), 3) << "three candies copied";
        std::set<std::string> copied;
        // Names go into a set, so copying one candy twice would leave two entries instead of
        // three.
        for (int i = 0; i < 3; ++i)
            copied.insert(Find("RightPlate")->transform()->GetChild(i)->gameObject()->name);
        EXPECT_EQ(copied.size(), 3u) << "three different candies";
        // Eleven presses must show 11, so the picker has to start from zero after each load.
        for (int i = 0; i < 11; ++i) ASSERT_TRUE(g().Tap("Picker/Up"));
        EXPECT_EQ(Get<engine::Text>("Picker/Display")->text(), "11");
        ASSERT_TRUE(g().Tap("Picker/OK"));
        EXPECT_TRUE(g().WaitFor("win", 5));
    }
}

TEST_F(Level1To6, Level5PickerNeverGoesBelowZeroAndAWrongCountShowsTheCross) {
    StartLevel(5);
    auto* display = Get<engine::Text>("Picker/Display");
    ASSERT_TRUE(g().Tap("Picker/Down"));
    EXPECT_EQ(display->text(), "0");
    // Twelve also checks the count behind the text: had the press on Down taken it to -1, twelve
    // presses would end at 11, the winning answer, and no cross would come.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(g().Tap("Picker/Up"));
    ASSERT_TRUE(g().Tap("Picker/OK"));
    g().Frames(2);
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_EQ(g().Count("win"), 0);
    ASSERT_TRUE(g().Tap("Picker/Clear"));
    EXPECT_EQ(display->text(), "0");
    ASSERT_TRUE(g().Tap("Picker/Down"));
    EXPECT_EQ(display->text(), "0");
}

// A candy list shorter than three (or holding a destroyed candy) copies what is there instead of
// reading past the list.
TEST(Level5Candies, AShortListCopiesWhatItHas) {
    // No level is loaded here: the objects live in this local world, and its fixed frame time
    // makes the step repeatable.
    engine::World world;
    world.SetFixedFrameTime(1.0 / 60.0);
    GameObject* left = engine::CreateUiObject("Left");
    GameObject* right = engine::CreateUiObject("Right");
    GameObject* a = engine::CreateUiObject("A", left->transform());
    GameObject* gone = engine::CreateUiObject("Gone", left->transform());
    auto* play = engine::CreateUiObject("Game")->AddComponent<Level5::GamePlay>();
    // The fields are filled before the first Step, so they are in place when the copying runs.
    play->candies = {a, gone};
    play->parentObj = right;
    // Destroyed after it was put in the list, so the list still has two entries but one is dead.
    // One copy, that of A, must come out.
    engine::DestroyImmediate(gone);
    world.Step();
    ASSERT_EQ(right->transform()->childCount(), 1);
    EXPECT_EQ(right->transform()->GetChild(0)->gameObject()->name, "A(Clone)");
}

}  // namespace
}  // namespace level_play
