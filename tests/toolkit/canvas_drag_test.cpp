// Canvas drags: pieces follow the finger, keep to their bounds, come home and show the cross.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasScene.h"
#include "toolkit/ComeBackXMouse.h"
#include "toolkit/MObject.h"
#include "toolkit/MoveObjectt.h"
#include "toolkit/MoveTrigger.h"
#include "toolkit/Movement.h"

namespace toolkit_test {
namespace {

using engine::Vector2;

// Empty subclass that gives these tests their own suite name; the scene, the fingers and the step
// helpers all come from CanvasScene.
class CanvasDragTest : public CanvasScene {};

TEST_F(CanvasDragTest, MObjectFollowsTheFingerAndKeepsToItsArea) {
    engine::GameObject* area = Box("Area", {0, 0}, {400, 400});
    engine::GameObject* piece = Box("Piece", {0, 0}, {100, 100}, area);
    auto* m = piece->AddComponent<MObject>();
    m->dragArea = engine::RectOf(area);
    StepFrames(2);
    // Drag presses at the first point, walks to the second in ten one-frame moves, steps ten more
    // frames so that the tween catches up, then lifts. The position read afterwards is the settled
    // one.
    Drag({0, 0}, {60, -40});
    EXPECT_TRUE(NearXY(At(piece), {60, -40})) << At(piece).x << "," << At(piece).y;

    // Constrained, the piece's edge stops at the area's edge: centre at most 150 from the middle.
    m->constrainToDragArea = true;
    // The press has to land on the piece, which the first drag left at (60, -40). The target is
    // far outside the area on both axes, so both clamps are exercised at once.
    Drag({60, -40}, {500, 500});
    EXPECT_TRUE(NearXY(At(piece), {150, 150})) << At(piece).x << "," << At(piece).y;
}

TEST_F(CanvasDragTest, MObjectAxisSwitchesLimitTheMove) {
    // The same diagonal drag to (80, 60) is used for each row, so the expected end keeps just the
    // component of the axis that is switched on, and (0, 0) when both are off.
    struct Case {
        bool horizontal, vertical;
        Vector2 end;
    };
    const std::vector<Case> cases = {
        {true, false, {80, 0}}, {false, true, {0, 60}}, {false, false, {0, 0}}};
    for (const Case& c : cases) {
        engine::GameObject* piece = Box("Piece", {0, 0}, {100, 100});
        auto* m = piece->AddComponent<MObject>();
        m->canMoveHorizontally = c.horizontal;
        m->canMoveVertically = c.vertical;
        StepFrames(2);
        Drag({0, 0}, {80, 60});
        EXPECT_TRUE(NearXY(At(piece), c.end)) << c.horizontal << c.vertical;
        // The next round puts its piece at the same centre. If this one were left alive, two
        // ray-cast images would overlap there and the press could reach the wrong one.
        engine::DestroyImmediate(piece);
    }
}

TEST_F(CanvasDragTest, MObjectReturnsHomeOnReleaseAndStopMovingFreezesIt) {
    engine::GameObject* piece = Box("Piece", {-100, 0}, {100, 100});
    auto* m = piece->AddComponent<MObject>();
    // Has to be on before the first frame runs, because ContinueMoving later restores the value
    // that held at that frame.
    m->returnToInitialPosition = true;
    StepFrames(2);
    Drag({-100, 0}, {100, 200});
    // The lift only starts the way home, so 72 frames pass before the position is read.
    StepSeconds(1.2);
    EXPECT_TRUE(NearXY(At(piece), {-100, 0}));

    // Stopped mid-drag, the running tween is killed where it stands, and presses are ignored.
    DragTo(0, {-100, 0}, {0, 100});
    const Vector2 held = At(piece);
    // One frame is too short for the tween to reach (200, 300), so StopMoving catches the piece in
    // motion. Its resting place depends on the easing, which is why it is read into `frozen` and
    // not written as a number.
    MoveTo(0, {200, 300});
    m->StopMoving();
    const Vector2 frozen = At(piece);
    Lift(0);
    StepSeconds(1.2);
    // The return home was on when the finger lifted, yet the piece is still at the frozen point 72
    // frames later: stopping also suppresses the return.
    EXPECT_TRUE(NearXY(At(piece), frozen));
    EXPECT_TRUE(NearXY(held, {0, 100}));
    // Pressing at the frozen point makes sure that the finger hits the piece, so staying put
    // cannot be explained by a missed press.
    Drag({frozen.x, frozen.y}, {-300, -300});
    EXPECT_TRUE(NearXY(At(piece), frozen));

    // Going on again restores the return home that was on at the first frame.
    m->ContinueMoving();
    EXPECT_TRUE(m->returnToInitialPosition);
    // The same stroke as the ignored one. The piece ends at its home of (-100, 0) and not at the
    // frozen point, which shows that both the drag and the return work again.
    Drag({frozen.x, frozen.y}, {-300, -300});
    StepSeconds(1.2);
    EXPECT_TRUE(NearXY(At(piece), {-100, 0}));
}

TEST_F(CanvasDragTest, MObjectIgnoresASecondFingerAndReanchorsWithoutAJump) {
    // Twice the usual size, so that after the first drag to x = 50 the piece still covers (40,
    // 40), where the second finger lands.
    engine::GameObject* piece = Box("Piece", {0, 0}, {200, 200});
    auto* m = piece->AddComponent<MObject>();
    StepFrames(2);
    // DragTo leaves the finger down, unlike Drag, so finger 0 is still holding the piece when
    // finger 1 arrives.
    DragTo(0, {0, 0}, {50, 0});
    const Vector2 before = At(piece);
    DragTo(1, {40, 40}, {90, 90});
    EXPECT_TRUE(NearXY(At(piece), before)) << "two fingers down: no drag";
    EXPECT_EQ(m->numberPointersDown, 2);
    Lift(0);
    // The remaining finger takes over from where it is: its first step re-anchors, the next
    // moves the piece by the finger's movement alone.
    MoveTo(1, {100, 90});
    // Finger 1 went from (90, 90) to (100, 90) in the re-anchoring step, and those 10 pixels are
    // dropped. Only the 10 pixels from 100 to 110 count, which takes the piece from x = 50 to x =
    // 60.
    MoveTo(1, {110, 90});
    StepFrames(10);
    EXPECT_TRUE(NearXY(At(piece), before + Vector2(10, 0))) << At(piece).x << "," << At(piece).y;
    Lift(1);
    EXPECT_EQ(m->numberPointersDown, 0);
}

TEST_F(CanvasDragTest, MObjectZoomGrowsThePieceAboveTheFingerAndDropsItWhereItWasLeft) {
    engine::GameObject* piece = Box("Piece", {0, 0}, {100, 100});
    auto* m = piece->AddComponent<MObject>();
    m->zoomIn = true;
    StepFrames(2);
    // The press is off the centre by (10, 10) on purpose: the lifted position ignores that offset,
    // while the drop position uses it.
    Press(0, {10, 10});
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, 1.5f);
    // While zoomed the piece is centred 100 pixels above the finger: x stays at 10 and y becomes
    // 10 + 100 = 110.
    EXPECT_TRUE(NearXY(At(piece), {10, 110}));
    // Five moves of 20 pixels take the finger from x = 10 to x = 110 at a constant height, so the
    // drop point is (110, 10) less the grab offset of (10, 10).
    for (int i = 1; i <= 5; ++i) MoveTo(0, {10 + 20.0f * i, 10});
    StepFrames(10);
    Lift(0);
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, 1.0f);
    // Back at the grab point of the press: the finger held the piece 10 px off its centre.
    EXPECT_TRUE(NearXY(At(piece), {100, 0})) << At(piece).x << "," << At(piece).y;
}

TEST_F(CanvasDragTest, ACancelledTouchEndsADragAsARelease) {
    engine::GameObject* piece = Box("Piece", {0, 0}, {100, 100});
    auto* m = piece->AddComponent<MObject>();
    m->returnToInitialPosition = true;
    StepFrames(2);
    DragTo(0, {0, 0}, {200, 0});
    EXPECT_TRUE(m->IsMoving);
    // Takes the place of Lift: the drag flag, the pointer count and the return home must all end
    // up as they would after a normal release.
    Cancel(0);
    EXPECT_FALSE(m->IsMoving);
    EXPECT_EQ(m->numberPointersDown, 0);
    StepSeconds(1.2);
    EXPECT_TRUE(NearXY(At(piece), {0, 0}));
    // The next press drags again from a clean count.
    DragTo(0, {0, 0}, {0, 100});
    // The finger is still down here, so 1 is the correct count. A pointer left over from the
    // cancelled touch would make it 2, and two pointers down block dragging.
    EXPECT_EQ(m->numberPointersDown, 1);
    EXPECT_TRUE(NearXY(At(piece), {0, 100}));
}

TEST_F(CanvasDragTest, MoveObjecttKeepsToItsAxisKindInsideTheBound) {
    // The one-way kinds refuse a move to the wrong side of the start: MoveHorizontalRight dragged
    // to x = -150 stays at 0. The single-axis kinds clamp the piece's centre to the bound, 400 / 2
    // = 200, whereas MoveAround keeps the whole piece inside, 200 - 50 = 150.
    struct Case {
        EnumMove kind;
        Vector2 to;
        Vector2 end;
    };
    // Bound 400 x 400 around the centre; piece 100 x 100 starting at (0, 0).
    const std::vector<Case> cases = {
        {EnumMove::MoveHorizontalRight, {-150, 50}, {0, 0}},
        {EnumMove::MoveHorizontalRight, {500, 50}, {200, 0}},
        {EnumMove::MoveHorizontalLeft, {120, 0}, {0, 0}},
        {EnumMove::MoveHorizontal, {-500, 300}, {-200, 0}},
        {EnumMove::MoveVeticalUp, {80, -90}, {0, 0}},
        {EnumMove::MoveVeticalDown, {80, -500}, {0, -200}},
        {EnumMove::MoveVetical, {80, 120}, {0, 120}},
        {EnumMove::MoveAround, {500, -500}, {150, -150}},
        {EnumMove::MoveAround, {60, 70}, {60, 70}},
    };
    for (const Case& c : cases) {
        engine::GameObject* bound = Box("Bound", {0, 0}, {400, 400});
        engine::GameObject* piece = Box("Piece", {0, 0}, {100, 100});
        auto* mo = piece->AddComponent<MoveObjectt>();
        mo->moveType = c.kind;
        mo->rectBound = engine::RectOf(bound);
        StepSeconds(0.3);
        Drag({0, 0}, c.to);
        EXPECT_TRUE(NearXY(At(piece), c.end))
            << static_cast<int>(c.kind) << " -> " << At(piece).x << "," << At(piece).y;
        // Both boxes go before the next row, since each row builds a new pair at the same place.
        engine::DestroyImmediate(piece);
        engine::DestroyImmediate(bound);
    }
}

TEST_F(CanvasDragTest, CheckDragFlagsDecideWhetherAReleaseSendsThePieceHome) {
    // With the drag check on, a release without a real drag sends the piece home and shows one
    // cross, and a real drag leaves the piece where it was dropped with no cross.
    struct Case {
        const char* what;
        bool drag;
        Vector2 end;
        int crosses;
    };
    const std::vector<Case> cases = {{"tap", false, {0, 0}, 1}, {"drag", true, {100, 0}, 0}};
    // Kind 0 is Movement with an explicit bound, kind 1 is MoveTrigger without one. Both must give
    // the same results for the same table.
    for (int kind = 0; kind < 2; ++kind) {
        for (const Case& c : cases) {
            engine::GameObject* bound = Box("Bound", {0, 0}, {800, 800});
            engine::GameObject* piece = Box("Piece", {0, 0}, {100, 100});
            if (kind == 0) {
                auto* mv = piece->AddComponent<Movement>();
                mv->rectBound = engine::RectOf(bound);
                mv->enumMove = EnumMove::MoveAround;
                mv->isCheckDrag = mv->isComeBack = mv->isXWhenUp = true;
            } else {
                auto* mt = piece->AddComponent<MoveTrigger>();
                mt->enumMove = EnumMove::MoveAround;
                mt->isMustCheckDrag = mt->isComeBack = mt->isXWhenUp = true;
            }
            StepSeconds(0.2);
            if (c.drag) {
                Drag({0, 0}, {100, 0});
            } else {
                Drag({0, 0}, {3, 0});  // under the drag threshold: a tap that wobbles
            }
            StepFrames(5);
            // Counted soon after the release, before the long wait. The drag row that follows
            // expects 0, so the cross from the tap must have gone by then.
            EXPECT_EQ(Crosses(), c.crosses) << kind << " " << c.what;
            StepSeconds(1.5);
            EXPECT_TRUE(NearXY(At(piece), c.end)) << kind << " " << c.what;
            engine::DestroyImmediate(piece);
            engine::DestroyImmediate(bound);
        }
    }
}

TEST_F(CanvasDragTest, DragsStopOnceTheLevelIsWon) {
    engine::GameObject* bound = Box("Bound", {0, 0}, {800, 800});
    engine::GameObject* a = Box("A", {-200, 0}, {100, 100});
    auto* mv = a->AddComponent<Movement>();
    mv->rectBound = engine::RectOf(bound);
    mv->enumMove = EnumMove::MoveAround;
    engine::GameObject* b = Box("B", {200, 0}, {100, 100});
    b->AddComponent<MoveTrigger>()->enumMove = EnumMove::MoveAround;
    StepSeconds(0.2);
    // Set once both pieces have had their first frames, so the win is the only thing that can hold
    // them back. Each press below lands on its piece's centre.
    common->isWin = true;
    Drag({-200, 0}, {-200, 200});
    Drag({200, 0}, {200, 200});
    EXPECT_TRUE(NearXY(At(a), {-200, 0}));
    EXPECT_TRUE(NearXY(At(b), {200, 0}));
}

TEST_F(CanvasDragTest, MoveTriggerRaisesItsEventsAndCarriesTheMainRectangle) {
    engine::GameObject* main = Box("Main", {0, 300}, {100, 100});
    engine::GameObject* handle = Box("Handle", {0, 0}, {100, 100});
    auto* mt = handle->AddComponent<MoveTrigger>();
    mt->enumMove = EnumMove::MoveAround;
    // The finger presses the handle, but the rectangle being dragged is `main`, 300 pixels higher.
    // It moves by the finger's offset and does not jump to the finger: (0, 300) + (100, -100) =
    // (100, 200).
    mt->rectMove = engine::RectOf(main);
    // With this flag the handle travels as well, by the same offset, and ends at (100, -100).
    mt->isCanMoveWithMainObj = true;
    std::string heard;
    mt->onBeginDrag.AddListener([&] { heard += "b"; });
    mt->onDrag.AddListener([&] { heard += "d"; });
    mt->onEndDrag.AddListener([&] { heard += "e"; });
    StepFrames(2);
    Drag({0, 0}, {100, -100});
    EXPECT_TRUE(NearXY(At(main), {100, 200}));
    EXPECT_TRUE(NearXY(At(handle), {100, -100}));
    // An assertion that stops the test, because front() and back() below must not be called on an
    // empty string. The number of drag events is left open; just the first, the last and the
    // presence of one "d" are fixed.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), 'b');
    EXPECT_EQ(heard.back(), 'e');
    EXPECT_NE(heard.find('d'), std::string::npos);
}

TEST_F(CanvasDragTest, MovingObjectKeepsAPieceOnTheScreen) {
    engine::GameObject* piece = Box("Piece", {0, 0}, {100, 100});
    piece->AddComponent<MoveTrigger>()->enumMove = EnumMove::MoveAround;
    StepFrames(2);
    Drag({0, 0}, {700, -1100});
    // No bound is set, so the screen is the limit: half of 1080x1920 is 540 and 960, less half the
    // piece, 50, which gives 490 and 910.
    EXPECT_TRUE(NearXY(At(piece), {490, -910})) << At(piece).x << "," << At(piece).y;
}

TEST_F(CanvasDragTest, AMoveTriggerWithoutTheMovingServiceLogsAndStaysPut) {
    // Leaves `mover` dangling, so nothing after this line may use it. TearDown only clears the
    // static pointer.
    engine::DestroyImmediate(mover->gameObject());
    engine::GameObject* piece = Box("Piece", {0, 0}, {100, 100});
    piece->AddComponent<MoveTrigger>()->enumMove = EnumMove::MoveAround;
    StepFrames(2);
    Drag({0, 0}, {100, 100});
    EXPECT_TRUE(NearXY(At(piece), {0, 0}));
}

TEST_F(CanvasDragTest, ComeBackXMouseNeedsADragOnlyWhenAskedTo) {
    // The flag changes the outcome of a tap alone: no cross when a drag is required, one when it
    // is not. A real drag gives one cross in both rows.
    struct Case {
        bool mustCheckDrag;
        int tapCrosses;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        engine::GameObject* piece = Box("Piece", {0, 0}, {100, 100});
        piece->AddComponent<ComeBackXMouse>()->isMustCheckDrag = c.mustCheckDrag;
        StepFrames(2);
        Tap({0, 0});
        StepFrames(2);
        EXPECT_EQ(Crosses(), c.tapCrosses) << c.mustCheckDrag;
        // Long enough for a cross from the tap to disappear. Without the wait the second row would
        // count two after the drag instead of one.
        StepSeconds(1.6);
        Drag({0, 0}, {0, 100});
        StepFrames(2);
        EXPECT_EQ(Crosses(), 1) << c.mustCheckDrag;
        StepSeconds(1.6);
        engine::DestroyImmediate(piece);
    }
}

}  // namespace
}  // namespace toolkit_test
