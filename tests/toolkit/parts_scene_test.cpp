// Scene puzzle parts that decide a win or a loss by themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CanvasScene.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "toolkit/Bird.h"
#include "toolkit/MObject.h"
#include "toolkit/RotationalHat.h"
#include "toolkit/Sausage.h"
#include "toolkit/TanDo.h"

namespace toolkit_test {
namespace {

using engine::GameObject;
using engine::Vector2;

// Plays puzzle pieces through simulated touches, physics frames and clock time, then reads the
// outcome from a flag, an event, a log line or a transform. Body supplies kinematic trigger pieces
// for the contact tests, while the canvas tests build touchable pieces with Box and drive them
// through Press, Tap or Drag. Tests that rebuild their pieces in a loop destroy them before the
// next round, because the new ones stand at the same spot and would overlap the old.
class PartsTest : public CanvasScene {
protected:
    // The parent is set before the position, so x is a world coordinate for a child as well. The
    // box keeps its default size of one unit, so two such bodies touch when their centres are less
    // than 1 apart.
    GameObject* Body(const std::string& name, float x, engine::Transform* parent = nullptr) {
        GameObject* go = Make(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        return go;
    }
};

// With stop angles 170 and 190, a turn of 165 falls short and stays where it was dropped, 175 lies
// inside and snaps to 180, and -160 equals 200, which is past the upper angle and also stays.
TEST_F(PartsTest, TheHatLocksUpsideDownOnlyStrictlyInsideItsStopAngles) {
    struct Case {
        float turn;  // degrees, counter-clockwise
        bool locks;
        float endZ;
    };
    const std::vector<Case> cases = {{165, false, 165}, {175, true, 180}, {-160, false, 200}};
    for (const Case& c : cases) {
        GameObject* hatObj = Box("Hat", {0, 0}, {600, 600});
        auto* hat = hatObj->AddComponent<RotationalHat>();
        hat->minStopAngle = 170;
        hat->maxStopAngle = 190;
        StepFrames(1);
        // Out along the x axis first, so the drag begins at angle 0; then round the circle.
        Press(0, {150, 0});
        CanvasScene::MoveTo(0, {200, 0});
        // Thirty moves cut a turn of 175 degrees into steps of under 6, so the direction is never
        // in doubt. A single jump to -160 could just as well be read as +200.
        const int steps = 30;
        for (int i = 1; i <= steps; ++i) {
            // The cast to float matters: an integer i / steps would be 0 until the last step and
            // the drag would become one jump.
            const float a = c.turn * (float(i) / steps) * 3.14159265f / 180;
            CanvasScene::MoveTo(0, {200 * std::cos(a), 200 * std::sin(a)});
        }
        Lift(0);
        // Brings either sign convention into 0 to 360: -160 becomes 200, and 200 becomes 560 and
        // then 200 again.
        float z = std::fmod(hatObj->transform()->eulerAngles().z + 360, 360.0f);
        EXPECT_EQ(hat->IsRotationFinished(), c.locks) << c.turn;
        EXPECT_NEAR(z, c.endZ, 0.5f) << c.turn;
        engine::DestroyImmediate(hatObj);
    }
}

// The piece overlaps the trigger from the start and is not moved by the test again. Its capture
// after the lock therefore shows that the trigger reacts to lasting contact, not just to the
// moment a contact begins.
TEST_F(PartsTest, TheLockedHatCatchesAPieceStillInContactAndIgnoresOthers) {
    GameObject* hatObj = Make("Hat");
    auto* hat = hatObj->AddComponent<RotationalHat>();
    auto* hatDrag = hatObj->AddComponent<MObject>();
    // Stopping the hat's own drag first means that canMove being true at the end can only come
    // from the catch.
    hatDrag->StopMoving();
    GameObject* triggerObj = Body("HatTrigger", 0, hatObj->transform());
    auto* trigger = triggerObj->AddComponent<HatTrigger>();
    trigger->rotationalHat = hat;
    GameObject* cream = Make("Cream");
    cream->transform()->SetParent(hatObj->transform(), false);
    // The piece starts at height 0, so a local y of 0.25 after the catch proves that it was put on
    // this marker.
    cream->transform()->SetLocalPosition({0, 0.25f, 0});
    trigger->creamPosition = cream->transform();
    // A body without a drag piece touches first: logged, never caught.
    GameObject* stray = Body("Stray", 0.3f);
    GameObject* piece = Body("Piece", 0.5f);
    piece->AddComponent<MObject>();
    StepFrames(3);
    EXPECT_FALSE(trigger->isWin) << "not upside down yet";
    // With the stray gone, the piece is the only body left in contact when the hat locks.
    engine::DestroyImmediate(stray);
    hat->isStopped = true;
    StepFrames(3);
    ASSERT_TRUE(trigger->isWin);
    EXPECT_EQ(piece->transform()->parent(), hatObj->transform());
    EXPECT_FLOAT_EQ(piece->transform()->localPosition().y, 0.25f);
    EXPECT_FALSE(piece->GetComponent<MObject>()->canMove);
    EXPECT_TRUE(hatDrag->canMove) << "the hat can be carried again";
}

TEST_F(PartsTest, APieceWithoutADragComponentIsLoggedAndNotCaught) {
    GameObject* hatObj = Make("Hat");
    auto* hat = hatObj->AddComponent<RotationalHat>();
    // Locked from the start, so the missing drag component is the only thing left that can prevent
    // the catch.
    hat->isStopped = true;
    auto* trigger = Body("HatTrigger", 0, hatObj->transform())->AddComponent<HatTrigger>();
    trigger->rotationalHat = hat;
    // Opened before the stray exists, so that the message from its first contact is captured.
    engine::LogCapture log;
    Body("Stray", 0.3f);
    StepFrames(3);
    EXPECT_FALSE(trigger->isWin);
    EXPECT_TRUE(log.Contains("has no MObject"));
}

TEST_F(PartsTest, TheGirlUnderTheHatRaisesTheWinOnce) {
    GameObject* bottom = Body("Bottom", 0);
    auto* b = bottom->AddComponent<BottomHatTrigger>();
    int wins = 0;
    b->winAction.AddListener([&] { ++wins; });
    GameObject* girl = Body("Girl", 3);
    girl->AddComponent<Girl>();
    // Has the same body as the girl but no Girl component, so it shows that the trigger looks for
    // the component and not for mere contact.
    GameObject* boy = Body("Boy", -3);
    StepFrames(2);
    boy->transform()->SetPosition({0.2f, 0, 0});
    StepFrames(3);
    EXPECT_EQ(wins, 0);
    // Moving out to 3 ends the contact, which makes the second entry a real new one. The count
    // must still stay at 1.
    for (int i = 0; i < 2; ++i) {
        girl->transform()->SetPosition({0.5f, 0, 0});
        StepFrames(3);
        girl->transform()->SetPosition({3, 0, 0});
        StepFrames(3);
    }
    EXPECT_EQ(wins, 1);
}

TEST_F(PartsTest, TanDoWinsOnTheFifthClickFromFullOpacity) {
    GameObject* piece = Box("Piece", {0, 0}, {200, 200});
    piece->AddComponent<TanDo>();
    StepFrames(1);
    engine::LogCapture log;
    // The log is checked after each of the first four taps, so a win that comes too early is
    // reported with the number of its tap.
    for (int i = 1; i <= 4; ++i) {
        Tap({0, 0});
        EXPECT_FALSE(log.Contains("Winer")) << i;
    }
    Tap({0, 0});
    EXPECT_TRUE(log.Contains("Winer"));
}

TEST_F(PartsTest, OnlyThePieceNamedOKKWins) {
    struct Case {
        const char* name;
        bool wins;
    };
    // "OK" is only a prefix and "okk" differs only in case, so together they pin the match to the
    // whole name, case included.
    for (const Case c : {Case{"OK", false}, Case{"OKK", true}, Case{"okk", false}}) {
        GameObject* piece = Box(c.name, {0, 0}, {200, 200});
        piece->AddComponent<CheckPoiterDown>();
        // A capture of its own for each case keeps the "Winner" line of OKK from being found in
        // the okk case.
        engine::LogCapture log;
        Tap({0, 0});
        StepFrames(2);
        EXPECT_EQ(log.Contains("Winner"), c.wins) << c.name;
        EXPECT_EQ(Crosses(), c.wins ? 0 : 1) << c.name;
        // The first case leaves a cross while the second expects none, so this wait has to outlast
        // the cross.
        StepSeconds(1.6);
        engine::DestroyImmediate(piece);
    }
}

TEST_F(PartsTest, TheTabSwitcherShowsOnePageAndHighlightsItsTab) {
    GameObject* pages = Make("Pages");
    GameObject* tabs = Box("Tabs", {0, 0}, {10, 10});
    // Page and tab belong together by child index alone, so both lists are filled in the same
    // order.
    for (int i = 0; i < 3; ++i) {
        Make("Page" + std::to_string(i))->transform()->SetParent(pages->transform(), false);
        Box("Tab" + std::to_string(i), {0, 0}, {10, 10}, tabs);
    }
    auto* sw = Make("Switch")->AddComponent<TestMove>();
    sw->lvs = pages->transform();
    sw->pr = tabs->transform();
    sw->hideColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    sw->showColor = engine::Color(1, 1, 0, 1);
    // Side 2 is chosen first so that the next call has a page to hide and a tab to recolour.
    sw->ChooseSide(2);
    sw->ChooseSide(1);
    auto page = [&](int i) { return pages->transform()->GetChild(i)->gameObject()->activeSelf(); };
    // Blue is enough to tell the two colours apart: 0 in showColor and 0.5 in hideColor.
    auto tint = [&](int i) {
        return tabs->transform()->GetChild(i)->GetComponent<engine::Image>()->color().b;
    };
    EXPECT_TRUE(page(1));
    EXPECT_FALSE(page(2));
    EXPECT_FLOAT_EQ(tint(1), 0);
    EXPECT_FLOAT_EQ(tint(2), 0.5f);
    EXPECT_EQ(sw->oldSide, 1);
}

TEST_F(PartsTest, TheBirdProbeLogsEachPointerEventItHears) {
    GameObject* bird = Box("Bird", {0, 0}, {200, 200});
    bird->AddComponent<Talvo::Bird>();
    engine::LogCapture log;
    // The drag ends 50 pixels from the centre of a piece that reaches 100 to each side, so the
    // release still lands on it and a click can follow.
    Drag({0, 0}, {50, 0});
    // The words must match the logged text letter for letter, odd spelling included. Only their
    // presence is checked, not their order.
    for (const char* line :
         {"Pointer enter", "Poitner down", "begin drag", "Pointer up", "on click", "End drag"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
}

TEST_F(PartsTest, TheSausageWinsOnThePersonBeforeTheWalkEndsAndComesBackElsewhere) {
    for (bool onPerson : {true, false}) {
        GameObject* person = Box("Person", {-400, 300}, {100, 100});
        GameObject* catchPoint = Body("Catch", 0, person->transform());
        catchPoint->transform()->SetLocalPosition({0, 0, 0});
        // Canvas pieces are scaled to 1/100: colliders are sized in canvas pixels.
        catchPoint->GetComponent<engine::BoxCollider2D>()->SetSize({100, 100});
        GameObject* end = Box("End", {400, 300}, {10, 10});
        GameObject* sausageObj = Box("Sausage", {0, -300}, {100, 100});
        auto* box = sausageObj->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({100, 100});
        sausageObj->AddComponent<engine::Rigidbody2D>()->SetBodyType(
            engine::RigidbodyType2D::Kinematic);
        // The level drags the sausage with a drag piece, which also takes the press.
        sausageObj->AddComponent<MObject>();
        auto* sausage = sausageObj->AddComponent<Sausage>();
        sausage->time = 4;
        sausage->pointPerson = catchPoint;
        sausage->pointMove = engine::RectOf(end);
        sausage->personDog = engine::RectOf(person);
        engine::LogCapture log;
        StepSeconds(1);
        // Held where the person is (or beside the path), then dropped.
        const Vector2 to = onPerson ? At(person) : Vector2(At(person).x, 0);
        DragTo(0, {0, -300}, to);
        // Puts the sausage exactly on the catch point, so the overlap doesn't depend on how the
        // drag maps pixels to the piece.
        if (onPerson) sausageObj->transform()->SetPosition(catchPoint->transform()->position());
        // The contact has to be registered by physics before the finger lifts, since the drop is
        // judged on it.
        StepFrames(3);
        Lift(0);
        // Together with the first second this makes more than 5 seconds, past the end of the
        // 4-second walk.
        StepSeconds(4);
        EXPECT_EQ(log.Contains("Winer"), onPerson);
        EXPECT_EQ(log.Contains("Loser"), !onPerson) << "the walk goes on to its end";
        if (!onPerson) {
            EXPECT_TRUE(NearXY(At(sausageObj), {0, -300}));
        }
        for (GameObject* go : {person, end, sausageObj}) engine::DestroyImmediate(go);
        StepSeconds(2);
    }
}

}  // namespace
}  // namespace toolkit_test
