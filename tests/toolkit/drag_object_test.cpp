// The draggable item, the swipe detector and the snap, driven by injected first touches on a
// tiny level object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"
#include "shell/GameManager.h"
#include "tests/toolkit/TouchFixture.h"
#include "toolkit/DragObject.h"
#include "toolkit/SnapToTargetPosition.h"
#include "toolkit/SwipeManager.h"
#include "ui/DialogController.h"

namespace toolkit_test {
namespace {

using engine::Vector2;
using engine::Vector3;

// Loads the level object with the items, the snaps and the swipe pad for each test, and collects
// raised events in `seen` so that their order can be compared.
class DragFixture : public TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        LoadLevel("drag_items.json");
    }
    void TearDown() override {
        // The hook is static and may hold a lambda that captures the fixture, so it is cleared
        // before the fixture goes away.
        SwipeManager::now = nullptr;
        TouchFixture::TearDown();
    }

    DragObject* Item(const std::string& name) { return Obj(name)->GetComponent<DragObject>(); }

    // Records "begin", "drag" and "end" of an item in order.
    void Watch(DragObject* item) {
        // Add keeps handlers that are already there, so watching an item does not replace its
        // other listeners.
        item->onBeginDrag.Add([this](DragObject*) { seen.push_back("begin"); });
        item->onDrag.Add([this](DragObject*) { seen.push_back("drag"); });
        item->onEndDrag.Add([this](DragObject*) { seen.push_back("end"); });
    }
    int Order(const std::string& name) {
        return Obj(name)->GetComponent<engine::SpriteRenderer>()->sortingOrder;
    }

    std::vector<std::string> seen;
};

using Strings = std::vector<std::string>;

TEST_F(DragFixture, DragObjectFollowsTheFingerLiftedByItsOffsetAndStaysWhereDropped) {
    DragObject* item = Item("Item");
    Watch(item);
    Down({-2, 0});
    EXPECT_TRUE(Near(item->transform()->localScale(), {1.2f, 1.2f, 1}));
    EXPECT_EQ(Order("Item"), 10);
    Move({1, 1});
    // The item rides 1.5 units above the finger: a touch at (1, 1) puts it at (1, 2.5).
    EXPECT_TRUE(Near(item->transform()->position(), {1, 2.5f, 0}));
    engine::Input::source().TouchMove(0, Screen({1, 1}));  // no move: stationary
    StepFrames(2);
    Up();
    // A single "drag" although three frames passed after the finger moved: a stationary touch
    // raises none.
    EXPECT_EQ(seen, (Strings{"begin", "drag", "end"}));
    EXPECT_EQ(Order("Item"), 2);
    EXPECT_TRUE(Near(item->transform()->position(), {1, 2.5f, 0}));
    // Release gives back the sorting order, from 10 to 2, but not the scale. Shrinking the item
    // again is left to ResetPosAndScale.
    EXPECT_TRUE(Near(item->transform()->localScale(), {1.2f, 1.2f, 1}));
}

TEST_F(DragFixture, DragObjectPressAndReleaseWithoutMoveRaisesBeginThenEnd) {
    Watch(Item("Item"));
    Down({-2, 0});
    Up();
    EXPECT_EQ(seen, (Strings{"begin", "end"}));
}

TEST_F(DragFixture, DragObjectTouchThatBeginsElsewhereOrOnAnotherItemDoesNotDragIt) {
    DragObject* item = Item("Item");
    Watch(item);
    // The first start is empty space and the second is on Tool. Both strokes then pass over Item,
    // which must not be picked up by a touch that began elsewhere.
    for (Vector2 start : {Vector2{0, -4}, Vector2{2, 0}}) {
        Down(start);
        Move({-2, 0});
        Move({-1, -1});
        Up();
    }
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(Near(item->transform()->position(), {-2, 0, 0}));
}

TEST_F(DragFixture, DragObjectBlockUIStopsTheDragAndUnBlockUILetsTheSameTouchGoOn) {
    auto* gm = Make("GameManager")->AddComponent<GameManager>();
    DragObject* item = Item("Item");
    Watch(item);
    Down({-2, 0});
    Move({0, 0});
    gm->BlockUI();
    EXPECT_FALSE(item->Interactable());
    EXPECT_FALSE(Item("Tool")->Interactable());
    // Ignored while blocked, so the item stays at (0, 1.5) from the move to (0, 0), and neither a
    // drag nor an end event is raised.
    Move({1, -1});
    EXPECT_TRUE(Near(item->transform()->position(), {0, 1.5f, 0}));
    gm->UnBlockUI();
    // The same touch carries on without a new press: the item goes straight to (-1, -1 + 1.5) and
    // the drag is not begun a second time.
    Move({-1, -1});
    EXPECT_TRUE(Near(item->transform()->position(), {-1, 0.5f, 0}));
    Up();
    EXPECT_EQ(seen, (Strings{"begin", "drag", "drag", "end"}));
}

TEST_F(DragFixture, DragObjectBlockUILeavesInactiveItemsAlone) {
    auto* gm = Make("GameManager")->AddComponent<GameManager>();
    // Deactivated before the block, so BlockUI passes it over and its own flag stays on, while the
    // active Item is switched off.
    Obj("Tool")->SetActive(false);
    gm->BlockUI();
    EXPECT_FALSE(Item("Item")->Interactable());
    EXPECT_TRUE(Item("Tool")->Interactable());
}

TEST_F(DragFixture, DragObjectUnderADialogMovesOnlyWhenInCollecionDialog) {
    // An open dialog holds back Item but not Tool. The first row, with no dialog, shows that the
    // same stroke does move Item.
    struct Case {
        const char* item;
        Vector2 start;
        bool dialog;
        bool moves;
    };
    const Case cases[] = {
        {"Item", {-2, 0}, false, true},
        {"Item", {-2, 0}, true, false},
        {"Tool", {2, 0}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.dialog ? " under a dialog" : ""));
        testing_support::FakeCollectionScreen screen;
        // The lambda keeps its own copy of the flag, so it does not depend on the loop variable.
        screen.open = [open = c.dialog] { return open; };
        DialogController::collectionScreen.Set(&screen);
        DragObject* item = Item(c.item);
        Vector3 before = item->transform()->position();
        Down(c.start);
        Move({0, -3});
        Up();
        EXPECT_EQ(!Near(item->transform()->position(), before), c.moves);
        // Each row presses at a fixed start point, so the item must be back there. The second row
        // would otherwise miss Item and pass for the wrong reason.
        item->transform()->SetPosition(before);
    }
}

TEST_F(DragFixture, DragObjectCancelledTouchEndsTheDrag) {
    DragObject* item = Item("Item");
    Watch(item);
    Down({-2, 0});
    Move({0, 0});
    Cancel();
    // A cancelled touch is reported to listeners exactly as a release is, and the sorting order
    // goes back too.
    EXPECT_EQ(seen, (Strings{"begin", "drag", "end"}));
    EXPECT_EQ(Order("Item"), 2);
    // The next touch begins off the item: it must not pick up the old drag.
    Down({0, -4});
    Move({1, -3});
    Up();
    EXPECT_TRUE(Near(item->transform()->position(), {0, 1.5f, 0}));
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(DragFixture, DragObjectCancelDragStopsFollowingWithoutAnEndEvent) {
    DragObject* item = Item("Item");
    Watch(item);
    Down({-2, 0});
    Move({0, 0});
    // Unlike a cancelled touch, this ends the drag silently: later moves of the same finger are
    // ignored and its release raises no end event.
    item->CancelDrag();
    Move({1, -2});
    Up();
    EXPECT_EQ(seen, (Strings{"begin", "drag"}));
    EXPECT_TRUE(Near(item->transform()->position(), {0, 1.5f, 0}));
}

TEST_F(DragFixture, DragObjectEventsAreSetAddedAndRemovedByOwners) {
    DragObject* item = Item("Item");
    Watch(item);
    // Runs after the handler that Watch added, since handlers are called in the order they were
    // added. The returned handle is what Remove needs later.
    auto handle = item->onBeginDrag.Add(
        [this](DragObject* d) { seen.push_back("second " + std::to_string(d->id)); });
    Down({-2, 0});
    Up();
    item->onBeginDrag.Remove(handle);
    // Set drops what was there before, including the "end" handler from Watch, so the second
    // release gives "only end" alone.
    item->onEndDrag.Set([this](DragObject*) { seen.push_back("only end"); });
    Down({-2, 0});
    Up();
    EXPECT_EQ(seen, (Strings{"begin", "second 7", "end", "begin", "only end"}));
}

TEST_F(DragFixture, DragObjectOwnerMayDestroyTheItemAtOnceInItsHandlers) {
    for (const char* name : {"Item", "Tool"}) {
        SCOPED_TRACE(name);
        engine::GameObject* go = Obj(name);
        DragObject* item = go->GetComponent<DragObject>();
        // Destroys the object while its own event is being raised. From then on `go` and `item`
        // dangle, which is why the final check looks the name up through the level.
        auto kill = [go](DragObject*) { engine::DestroyImmediate(go); };
        // Item dies in its begin event, so the move and the release find the drag's owner already
        // gone. Tool dies in its end event, on the last frame of the stroke.
        if (std::string(name) == "Item") {
            item->onBeginDrag.Set(kill);
        } else {
            item->onEndDrag.Set(kill);
        }
        Vector3 at = go->transform()->position();
        Down({at.x, at.y});
        Move({0, -3});
        Up();
        EXPECT_EQ(level->transform()->Find(name), nullptr);
    }
}

TEST_F(DragFixture, DragObjectResetPosAndScaleNeedsInitAndKeepsTheRotation) {
    engine::GameObject* go = Make("Late");
    go->transform()->SetPosition({3, 3, 0});
    go->AddComponent<engine::SpriteRenderer>()->sortingOrder = 4;
    auto* late = go->AddComponent<DragObject>();
    // Has to be off before the first frame, or the item would initialise itself at (3, 3, 0) and
    // the early reset below would not be a no-op.
    late->isStartInit = false;
    late->startScale = {2, 2, 1};
    StepFrames(1);
    go->transform()->SetPosition({0, 0, 0});
    late->ResetPosAndScale();  // not initialised yet: nothing
    EXPECT_TRUE(Near(go->transform()->position(), {0, 0, 0}));

    go->transform()->SetLocalEulerAngles({0, 0, 45});
    // Records the current state as home: position (0, 0, 0), not the (3, 3, 0) of the first frame,
    // and a rotation of 45 degrees.
    late->Init();
    EXPECT_TRUE(Near(late->PosBegin(), {0, 0, 0}));
    EXPECT_NEAR(late->localEulerAngles().z, 45, 1e-3);
    go->transform()->SetPosition({1, 2, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalEulerAngles({0, 0, 90});
    // Puts back the recorded position and sets the scale to `startScale`, (2, 2, 1). The rotation
    // stays at 90 although 45 was recorded.
    late->ResetPosAndScale();
    EXPECT_TRUE(Near(go->transform()->position(), {0, 0, 0}));
    EXPECT_TRUE(Near(go->transform()->localScale(), {2, 2, 1}));
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90, 1e-3);
}

TEST_F(DragFixture, DragObjectOverlappingItemsDragOnlyThePickedOne) {
    Obj("Tool")->transform()->SetPosition({-2, 0, 0});
    StepFrames(2);
    Down({-2, 0});
    Move({0, -3});
    Up();
    bool itemMoved = !Near(Item("Item")->transform()->position(), {-2, 0, 0});
    bool toolMoved = !Near(Item("Tool")->transform()->position(), {-2, 0, 0});
    // Unequal flags mean that exactly one of the two moved. Which one wins the overlap is
    // deliberately left open.
    EXPECT_NE(itemMoved, toolMoved);
}

TEST_F(DragFixture, SnapToTargetPositionPutsTheItemOnTheTargetAndFreezesIt) {
    DragObject* item = Item("Item");
    Obj("Snap")->GetComponent<SnapToTargetPosition>()->UpdatePosition();
    // The target's depth is taken over as well, so z becomes 3.
    EXPECT_TRUE(Near(item->transform()->position(), {1, -2, 3}));
    EXPECT_FALSE(item->Interactable());
    // Presses right on the snapped item, so that it stays because it is frozen and not because the
    // touch missed.
    Down({1, -2});
    Move({0, 0});
    Up();
    EXPECT_TRUE(Near(item->transform()->position(), {1, -2, 3}));
}

TEST_F(DragFixture, SnapToTargetPositionWithoutItsItemLogsAndMovesNothing) {
    {
        // The inner block ends this capture before the next one starts, so the second check needs
        // a message of its own.
        engine::LogCapture log;
        Obj("Snap Unbound")->GetComponent<SnapToTargetPosition>()->UpdatePosition();
        EXPECT_TRUE(log.Contains("no DragObject or TargetObject"));
    }
    // The bound item dies: the same call logs and goes on.
    engine::DestroyImmediate(Obj("Item"));
    engine::LogCapture log;
    Obj("Snap")->GetComponent<SnapToTargetPosition>()->UpdatePosition();
    EXPECT_TRUE(log.Contains("no DragObject or TargetObject"));
}

// Swipes: a stroke of the first touch from `from`, `dx`, `dy` pixels, `seconds` long.
struct Stroke {
    const char* what;
    Vector2 from;
    float dx, dy;
    double seconds;
    Strings raised;
};

// Replaces the swipe clock with the `clock` member, so a stroke's length is a chosen number and
// does not depend on how fast the test runs.
class SwipeFixture : public DragFixture {
protected:
    void SetUp() override {
        DragFixture::SetUp();
        SwipeManager::now = [this] { return clock; };
        pad = Obj("SwipePad")->GetComponent<SwipeManager>();
        // Added beside the events bound in the level object, which keep working and are checked
        // separately below.
        pad->OnSwipeLeft.AddListener([this] { seen.push_back("left"); });
        pad->OnSwipeRight.AddListener([this] { seen.push_back("right"); });
        pad->OnSwipeUp.AddListener([this] { seen.push_back("up"); });
        pad->OnSwipeDown.AddListener([this] { seen.push_back("down"); });
    }
    void Play(const Stroke& s) {
        Vector2 start = Screen(s.from);
        engine::Input::source().TouchDown(0, start);
        StepFrames(1);
        // Time passes between the press and the move, while the whole stroke takes just three
        // frames. Advancing the clock before the press would give a stroke of zero length.
        clock += s.seconds;
        engine::Input::source().TouchMove(0, {start.x + s.dx, start.y + s.dy});
        StepFrames(1);
        engine::Input::source().TouchUp(0);
        StepFrames(1);
    }

    double clock = 100;
    SwipeManager* pad = nullptr;
};

TEST_F(SwipeFixture, SwipeManagerRaisesOnlyQuickStrokesLongerThanTheThreshold) {
    // The distance must exceed 50 pixels, so 51 counts and 50 does not, while a duration of
    // exactly 0.3 s still counts. The axes are judged separately: 80 right and 80 down raises both
    // events, the horizontal one first.
    const Stroke strokes[] = {
        {"51 px right in 0.2 s", {0, 3}, 51, 0, 0.2, {"right"}},
        {"50 px right", {0, 3}, 50, 0, 0.2, {}},
        {"200 px right in 0.31 s", {0, 3}, 200, 0, 0.31, {}},
        {"200 px left in exactly 0.3 s", {0, 3}, -200, 0, 0.3, {"left"}},
        {"80 px right and 80 px down", {0, 3}, 80, -80, 0.3, {"right", "down"}},
        {"60 px up", {0, 3}, 0, 60, 0.1, {"up"}},
        {"begins off the pad", {0, -3}, 200, 0, 0.1, {}},
    };
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(s.what);
        // All strokes share one fixture, so events from the previous row would otherwise be
        // compared again.
        seen.clear();
        Play(s);
        EXPECT_EQ(seen, s.raised);
    }
}

TEST_F(SwipeFixture, SwipeManagerCallsTheEventsBoundInTheLevelObject) {
    Play({"right", {0, 3}, 120, 0, 0.1, {"right"}});
    // Play does not look at `raised`; the proof here is the marker, which the level's own binding
    // for a right swipe switches off.
    EXPECT_FALSE(Obj("SwipeMarks/Right")->activeSelf());
}

TEST_F(SwipeFixture, SwipeManagerCancelledStrokeRaisesNothingAndDisarms) {
    Vector2 start = Screen({0, 3});
    engine::Input::source().TouchDown(0, start);
    StepFrames(1);
    // Far enough for a swipe, and the clock has not moved, so only the cancel can keep the event
    // from being raised.
    engine::Input::source().TouchMove(0, {start.x + 200, start.y});
    StepFrames(1);
    Cancel();
    // A later stroke from off the pad must not be measured from the cancelled press.
    Play({"off the pad", {0, -3}, 200, 0, 0.1, {}});
    EXPECT_TRUE(seen.empty());
}

TEST_F(SwipeFixture, SwipeManagerTimesStrokesOnAClockThatIgnoresDeviceClockJumps) {
    SwipeManager::now = nullptr;  // the real monotonic clock
    pad->timeThreshold = 60;      // generous, so that only a clock jump could exceed it
    auto device = std::make_shared<engine::FixedClock>(
        engine::DateTime(2026, 12, 27, 10, 0, 0, engine::DateTimeKind::Utc));
    engine::ScopedClock scoped(device);
    Vector2 start = Screen({0, 3});
    engine::Input::source().TouchDown(0, start);
    StepFrames(1);
    // A jump of 3600 s against a limit of 60 s: a stroke timed on the device clock would be
    // rejected as too slow, while the monotonic clock sees only the short time the frames take.
    device->Advance(engine::TimeSpan::FromHours(1));
    engine::Input::source().TouchMove(0, {start.x + 200, start.y});
    StepFrames(1);
    Up();
    EXPECT_EQ(seen, (Strings{"right"}));
}

}  // namespace
}  // namespace toolkit_test
