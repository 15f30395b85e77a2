// The scratch-off surface, the trace-the-path surface, free drawing and the line-to-edge relay,
// driven by injected first touches on tiny level objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/GameListeners.h"
#include "tests/toolkit/TouchFixture.h"
#include "toolkit/ColliderLine.h"
#include "toolkit/DragObject.h"
#include "toolkit/Paint.h"
#include "toolkit/Scratch.h"
#include "toolkit/ScratchEffect.h"
#include "ui/DialogController.h"

namespace toolkit_test {
namespace {

using engine::Vector2;
using Points = std::vector<Vector2>;

// Surface collider 5 x 6 at the origin; cover 2.56 x 2.56 at (1, 0); checks at (0.5, 0) and
// (1.5, 0); stamps carry a small collider.
class ScratchFixture : public TouchFixture {
protected:
    // Each test gets a freshly loaded level with recorders on the four callbacks: begin and end
    // are kept in order in seen, completions and drags are only counted. A test may replace a
    // recorder, as the one that destroys the surface does with onDrag.
    void SetUp() override {
        TouchFixture::SetUp();
        LoadLevel("scratch_surface.json");
        scratch = Obj("Surface")->GetComponent<Scratch>();
        scratch->onBeginDrag = [this](Scratch*) { seen.push_back("begin"); };
        scratch->onEndDrag = [this](Scratch*) { seen.push_back("end"); };
        scratch->onCompleteScratch = [this](Scratch*) { ++completes; };
        scratch->onDrag = [this](Scratch*) { ++drags; };
    }

    // Down at the first point, a move to each of the rest.
    void Stroke(const Points& points) {
        // The finger stays down at the end, so a test can look at the state in mid-stroke, add
        // moves, or choose between Up, Cancel and CancelScratch.
        Down(points.front());
        for (size_t i = 1; i < points.size(); ++i) Move(points[i]);
    }
    int Stamps() { return Obj("Stamps")->transform()->childCount(); }
    bool CheckShown(const char* name) { return Obj(std::string("Checks/") + name)->activeSelf(); }

    // Points to a component inside the loaded level and must not be used once a test has destroyed
    // the surface.
    Scratch* scratch = nullptr;
    std::vector<std::string> seen;
    int completes = 0;
    int drags = 0;
};

TEST_F(ScratchFixture, ScratchCompletesWhenEveryCheckIsRubbedAndKeepsReportingIt) {
    // The touch down leaves no stamp, only the moves do. The move to (0.5, 0) rubs out A, while
    // (1, 0) is still half a unit short of B.
    Stroke({{0, 1}, {0.5f, 0}, {1.0f, 0}});
    EXPECT_FALSE(CheckShown("A"));
    EXPECT_TRUE(CheckShown("B"));
    EXPECT_EQ(completes, 0);
    Move({1.5f, 0});
    EXPECT_FALSE(CheckShown("B"));
    EXPECT_EQ(completes, 1);
    Move({2, 0});
    // Completion is reported again on each further move after the last check is hidden, so a
    // handler must cope with repeated calls.
    EXPECT_EQ(completes, 2);  // the owner removes the surface in its handler
    Up();
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(scratch->objsBoxCheck.size(), 2u);  // hidden, never dropped
    // Four moves in this stroke, each with its recorded position and its stamp. The first entry is
    // (0.5, 0), not the point of the touch down.
    ASSERT_EQ(scratch->lstCurrentPos.size(), 4u);
    EXPECT_NEAR(scratch->lstCurrentPos[0].x, 0.5f, 1e-3);
    EXPECT_EQ(Stamps(), 4);
    engine::Transform* first = Obj("Stamps")->transform()->GetChild(0);
    EXPECT_TRUE(Near(first->position(), {0.5f, 0, 0}));
    EXPECT_TRUE(Near(first->localScale(), {0.5f, 0.5f, 0.5f}));
}

// The cover reaches from -0.28 to 2.28 in x and from -1.28 to 1.28 in y, which places (-1, 0)
// outside it although that point is still on the surface.
TEST_F(ScratchFixture, ScratchStampsOnlyInsideTheCoverAndWhereAtMostOneColliderIsNear) {
    struct Case {
        const char* what;
        Points stroke;
        int stamps;
    };
    // In the last case the surface's centre already counts as one near collider at (0, 0.1), so
    // that point gets a stamp. At (0.1, 0.1) the centre and the new stamp make two, and nothing is
    // added.
    const Case cases[] = {
        {"outside the cover", {{0, 1}, {-1, 0}, {-1, -2}}, 0},
        {"one stamp near still stamps", {{0, 1}, {1, 1}, {1.1f, 1}}, 2},
        {"two stamps near cover the point", {{0, 1}, {1, 1}, {1.1f, 1}, {1.2f, 1}}, 2},
        {"the surface's own centre counts", {{0, 1}, {0, 0.1f}, {0.1f, 0.1f}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs from the last child to the first, because each removal shifts the indexes of the
        // children behind it.
        for (int i = Stamps() - 1; i >= 0; --i)
            engine::DestroyImmediate(Obj("Stamps")->transform()->GetChild(i)->gameObject());
        scratch->lstCurrentPos.clear();
        drags = 0;
        Stroke(c.stroke);
        Up();
        EXPECT_EQ(Stamps(), c.stamps);
        // A stroke of n points has n - 1 moves, and onDrag is raised for each of them even where
        // no stamp is made.
        EXPECT_EQ(drags, static_cast<int>(c.stroke.size()) - 1);  // raised with or without
    }
}

TEST_F(ScratchFixture, ScratchIgnoresAStrokeThatBeginsOffTheSurface) {
    // The surface ends at y = -3, so a start at -4 selects nothing. The moves then pass over both
    // checks without effect.
    Stroke({{0, -4}, {0.5f, 0}, {1.5f, 0}});
    Up();
    EXPECT_EQ(Stamps(), 0);
    EXPECT_TRUE(CheckShown("A"));
    EXPECT_TRUE(seen.empty());
}

// A touch cancelled by the system is reported to the owner as an ordinary end, so clean-up tied to
// onEndDrag still runs.
TEST_F(ScratchFixture, ScratchCancelledTouchEndsTheStroke) {
    Stroke({{0, 1}, {1, 1}});
    Cancel();
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "end"}));
    // A later touch from off the surface must not scratch on the cancelled selection.
    Stroke({{0, -4}, {0.5f, 0}, {1.5f, 0}});
    Up();
    EXPECT_EQ(Stamps(), 1);
    EXPECT_TRUE(CheckShown("A"));
}

// Unlike a cancelled touch, CancelScratch raises no onEndDrag, neither at once nor at the later
// lift. An owner that calls it has to do its own clean-up.
TEST_F(ScratchFixture, ScratchCancelScratchStopsTheStrokeWithoutAnEnd) {
    Stroke({{0, 1}, {1, 1}});
    scratch->CancelScratch();
    Move({0.5f, 0});
    Up();
    EXPECT_EQ(seen, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(CheckShown("A"));
}

TEST_F(ScratchFixture, ScratchWithTheToolsOffsetStampsAboveTheFinger) {
    scratch->dragObject = Obj("Tool")->GetComponent<DragObject>();
    // The finger at y = -1.2 stamps at 0.3, which is 1.5 higher.
    Stroke({{0, 1}, {1, -1.2f}});
    ASSERT_EQ(Stamps(), 1);
    EXPECT_TRUE(Near(Obj("Stamps")->transform()->GetChild(0)->position(), {1, 0.3f, 0}));
    // Switched off in the middle of the stroke: the offset is looked up at each move, so the next
    // stamp lies right under the finger.
    Obj("Tool")->GetComponent<DragObject>()->enableOffset = false;
    Move({1, -0.6f});
    ASSERT_EQ(Stamps(), 2);
    EXPECT_TRUE(Near(Obj("Stamps")->transform()->GetChild(1)->position(), {1, -0.6f, 0}));
}

// Both strokes are the same and the dialog stays open throughout, so the flag alone decides
// between no stamp and one.
TEST_F(ScratchFixture, ScratchUnderADialogWorksOnlyInCollecionDialog) {
    testing_support::FakeCollectionScreen screen;
    screen.open = [] { return true; };
    DialogController::collectionScreen.Set(&screen);
    Stroke({{0, 1}, {1, 1}});
    Up();
    EXPECT_EQ(Stamps(), 0);
    scratch->inCollecionDialog = true;
    Stroke({{0, 1}, {1, 1}});
    Up();
    EXPECT_EQ(Stamps(), 1);
}

// Shows the order within one step: the stamp is made first, then onDrag is raised, and the checks
// are rubbed last. Destroying the surface in the handler thus leaves one stamp and check A
// untouched, and the later moves must not reach the dead component.
TEST_F(ScratchFixture, ScratchOwnerMayDestroyTheSurfaceAtOnceInItsHandler) {
    engine::GameObject* surface = Obj("Surface");
    scratch->onDrag = [surface](Scratch*) { engine::DestroyImmediate(surface); };
    Stroke({{0, 1}, {0.5f, 0}});
    Move({1.5f, 0});
    Up();
    EXPECT_EQ(Stamps(), 1);
    EXPECT_TRUE(CheckShown("A"));  // the step ended with the surface
}

// Takes away the stamp template, the cover's sprite and the checks one after another. Each loss
// may cost its own function, but input handling has to go on.
TEST_F(ScratchFixture, ScratchWithLostCoverAndChecksLogsAndGoesOn) {
    engine::LogCapture log;
    engine::DestroyImmediate(Obj("Stamp"));  // the mask template is gone
    Stroke({{0, 1}, {1, 1}});
    Up();
    EXPECT_TRUE(log.Contains("no mask template"));
    EXPECT_EQ(Stamps(), 0);
    // A position is recorded only along with a real stamp, so the list stays empty as well.
    EXPECT_TRUE(scratch->lstCurrentPos.empty());
    Obj("Cover")->GetComponent<engine::SpriteRenderer>()->SetSprite(nullptr);
    // Cleared so that Init goes through the cover renderers again and meets the one without a
    // sprite.
    scratch->isStartInitLstRenderers = false;
    scratch->Init();
    EXPECT_TRUE(log.Contains("a cover renderer without a sprite"));
    engine::DestroyImmediate(Obj("Checks/A"));
    engine::DestroyImmediate(Obj("Checks/B"));
    Stroke({{0, 1}, {1, 1}});
    Up();
    EXPECT_EQ(Stamps(), 0);
    EXPECT_EQ(completes, 1);  // no live check left: complete on the first step
}

// Checkpoints at x = -0.6, 0 and 0.6 on y = 0; radius 0.4, least step 0.05.
class PaintFixture : public TouchFixture {
protected:
    // The verdict of each judged stroke is appended to results, so an empty list means not judged,
    // which differs from a single false.
    void SetUp() override {
        TouchFixture::SetUp();
        LoadLevel("paint_path.json");
        paint = Obj("Path")->GetComponent<Paint>();
        paint->onPaintDone = [this](bool done) { results.push_back(done); };
    }
    // Includes the lift, because a stroke is judged when the finger goes up.
    void Stroke(const Points& points) {
        Down(points.front());
        for (size_t i = 1; i < points.size(); ++i) Move(points[i]);
        Up();
    }

    Paint* paint = nullptr;
    std::vector<bool> results;
};

TEST_F(PaintFixture, PaintJudgesEachStrokeOnItsCheckpointsAndItsStray) {
    struct Case {
        const char* what;
        Points stroke;
        bool done;
    };
    // The stray point (0, 0.5) is 0.5 from the nearest checkpoint, beyond the radius of 0.4, and
    // spoils a stroke that touches all three. Points at 0.3 lie within reach of a neighbour. The
    // winning case has to come last, since no stroke is judged after a win.
    const Case cases[] = {
        {"misses the last checkpoint", {{-0.6f, 0}, {-0.3f, 0}, {0, 0}}, false},
        {"strays once", {{-0.6f, 0}, {-0.3f, 0}, {0, 0}, {0, 0.5f}, {0.3f, 0}, {0.6f, 0}}, false},
        {"backwards through all", {{0.6f, 0}, {0.3f, 0}, {0, 0}, {-0.3f, 0}, {-0.6f, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        results.clear();
        Stroke(c.stroke);
        EXPECT_EQ(results, std::vector<bool>{c.done});
        if (!c.done) {
            EXPECT_EQ(paint->pointLine.size(), 1u);  // cleared to the pointer
        }
    }
}

TEST_F(PaintFixture, PaintStartFarFromThePathIsForgivenAndTheWinHoldsUntilTheReset) {
    // The start at (-2, 2) is far outside the radius, but straying counts only from the moves that
    // follow it.
    Stroke({{-2, 2}, {-0.6f, 0}, {-0.3f, 0}, {0, 0}, {0.3f, 0}, {0.6f, 0}});
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(paint->GetPerCentDraw(), 1);
    // The full value is still there 0.3 seconds after the win and gone at 0.6, so the reset falls
    // between the two checks.
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(paint->GetPerCentDraw(), 1);
    StepSeconds(0.3);
    EXPECT_LT(paint->GetPerCentDraw(), 1);
    EXPECT_EQ(paint->pointLine.size(), 1u);
    // Finished for good: a new stroke is not judged.
    Stroke({{-0.6f, 0}, {-0.3f, 0}, {0, 0}});
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(PaintFixture, PaintAddsOnlyLinePointsAtLeastItsWidthApartAndDrawsThem) {
    Down({-0.6f, 0});
    EXPECT_EQ(paint->pointLine.size(), 2u);  // the start stands twice
    // Only 0.02 from the last kept point, below the least step of 0.05, so it is dropped. The next
    // move is measured from -0.6 again, and its 0.1 is enough.
    Move({-0.58f, 0});
    EXPECT_EQ(paint->pointLine.size(), 2u);
    Move({-0.5f, 0});
    EXPECT_EQ(paint->pointLine.size(), 3u);
    auto* line = Obj("Path")->GetComponent<engine::LineRenderer>();
    ASSERT_EQ(line->GetPositions().size(), 3u);
    EXPECT_NEAR(line->GetPositions()[2].x, -0.5f, 1e-3);
    EXPECT_NEAR(line->startColor.r, 1, 1e-3);
    EXPECT_NEAR(line->startColor.g, 0, 1e-3);
    // One checkpoint of three has been reached: -0.5 is within 0.4 of the first but 0.5 away from
    // the second.
    EXPECT_NEAR(paint->GetPerCentDraw(), 1.0f / 3, 1e-5);
}

TEST_F(PaintFixture, PaintWithItsFirstCheckpointGoneLogsAndFailsTheStroke) {
    engine::LogCapture log;
    // The stroke then runs along the whole path, so only the lost checkpoint can make it fail. The
    // verdict still arrives, as false.
    engine::DestroyImmediate(Obj("Points/P1"));
    Stroke({{-0.6f, 0}, {-0.3f, 0}, {0, 0}, {0.3f, 0}, {0.6f, 0}});
    EXPECT_TRUE(log.Contains("no first checkpoint"));
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(PaintFixture, PaintIgnoresStrokesUnderADialog) {
    testing_support::FakeCollectionScreen screen;
    screen.open = [] { return true; };
    DialogController::collectionScreen.Set(&screen);
    Stroke({{-0.6f, 0}, {-0.3f, 0}, {0, 0}, {0.3f, 0}, {0.6f, 0}});
    // Empty rather than false: under a dialog the stroke isn't judged at all.
    EXPECT_TRUE(results.empty());
}

TEST_F(ScratchFixture, ScratchEffectDrawsOneStrokePerPressOverItsColliderOnly) {
    engine::GameObject* board = Make("Board");
    // The board covers y from -4.75 to -3.25 and the scratch surface ends at -3, so these strokes
    // touch the board alone.
    board->transform()->SetPosition({0, -4, 0});
    board->AddComponent<engine::BoxCollider2D>()->SetSize({4, 1.5f});
    auto* effect = board->AddComponent<ScratchEffect>();
    StepFrames(2);
    Down({-1, -4});
    Move({0, -4});
    Move({1, -4});
    Up();
    Down({0, 4});  // off the board: no stroke
    Move({0, 3});
    Up();
    // A press without a move is also a stroke of its own, which brings the count to two. The press
    // at y = 4 adds none.
    Down({0, -4.2f});
    Up();
    ASSERT_EQ(effect->lineCount, 2);
    ASSERT_EQ(effect->allLinePoints.size(), 2u);
    const auto& first = effect->allLinePoints[0];
    ASSERT_GE(first.size(), 2u);
    EXPECT_NEAR(first.back().x, 1, 1e-3);
    // Line points are stored at a depth of -8, not at the board's own z of 0.
    EXPECT_FLOAT_EQ(first.back().z, -8);
    EXPECT_EQ(effect->lineRenderers[0]->GetPositions().size(), first.size());
    // After the lift the current renderer is still the one of the latest stroke, shared with the
    // last entry of the list.
    EXPECT_EQ(effect->currentLineRenderer.get(), effect->lineRenderers[1].get());
}

TEST_F(ScratchFixture, ColliderLineCopiesTheLineIntoItsEdgeAndLogsAMissingLine) {
    engine::GameObject* go = Make("Edge");
    auto* edge = go->AddComponent<engine::EdgeCollider2D>();
    auto* line = go->AddComponent<engine::LineRenderer>();
    // The edge is flat, so only x and y are carried over: (1, 2, -8) becomes (1, 2).
    line->SetPositions({{0, 0, -8}, {1, 2, -8}, {3, 1, -8}});
    auto* relay = go->AddComponent<ColliderLine>();
    relay->edgeCollider = edge;
    relay->SetEdgeCollider(line);
    ASSERT_EQ(edge->points().size(), 3u);
    EXPECT_EQ(edge->points()[1], (Vector2{1, 2}));
    engine::LogCapture log;
    relay->SetEdgeCollider(nullptr);
    EXPECT_TRUE(log.Contains("no line or no edge collider"));
    // A missing line leaves the edge as it was, with its three points, and doesn't clear it.
    EXPECT_EQ(edge->points().size(), 3u);
}

}  // namespace
}  // namespace toolkit_test
