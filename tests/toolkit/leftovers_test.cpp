// The lamp effect, the magnet, the scene-loading fader and the bounded drag variant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasScene.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "toolkit/AnimLamp.h"
#include "toolkit/DevTools.h"
#include "toolkit/MObject.h"
#include "toolkit/Magnet.h"

namespace toolkit_test {
namespace {

using engine::GameObject;
using engine::Vector2;

// MakeBody adds 2D physics to canvas boxes for the magnet test; the other tests use canvas helpers
// alone.
class LeftoversTest : public CanvasScene {
protected:
    // Canvas pieces are scaled to 1/100: colliders are sized in canvas pixels.
    void MakeBody(GameObject* go, Vector2 size) {
        // A trigger reports overlaps without pushing, and a kinematic body ignores gravity, so the
        // boxes stay where the test puts them.
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize(size);
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
};

// Time runs to two checkpoints. At 0.9 s the copy has arrived but NextLv is silent; at 1.6 s the
// event has been raised once and the copy is destroyed.
TEST_F(LeftoversTest, TheLampCopyFliesFadesRaisesTheNextStepAndIsGone) {
    GameObject* holder = Box("Holder", {0, 0}, {10, 10});
    GameObject* lamp = Box("Lamp", {-300, -300}, {100, 100});
    // Scale 2 and the inactive state differ from what CreateAnim must leave behind, so the later
    // checks for scale one and an active lamp cannot pass by default.
    lamp->transform()->SetLocalScale({2, 2, 2});
    lamp->SetActive(false);
    GameObject* start = Box("Start", {-200, 400}, {10, 10});
    GameObject* end = Box("End", {300, 500}, {10, 10});
    auto* anim = holder->AddComponent<AnimLamp>();
    anim->lampObj = lamp;
    anim->posStart = engine::RectOf(start);
    anim->posEnd = engine::RectOf(end);
    int raised = 0;
    anim->NextLv.AddListener([&] { ++raised; });
    StepFrames(1);

    anim->CreateAnim();
    ASSERT_EQ(holder->transform()->childCount(), 1);
    // Held as a Ref because the copy is destroyed during the test: the Ref then tests false, where
    // a raw pointer would dangle.
    engine::Ref<GameObject> copy = holder->transform()->GetChild(0)->gameObject();
    // The copy keeps the lamp as it was; the lamp itself shows at the start.
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(Near(lamp->transform()->localScale(), engine::Vector3::one));
    EXPECT_TRUE(Near(lamp->transform()->position(), start->transform()->position()));

    StepSeconds(0.9);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(Near(copy->transform()->position(), end->transform()->position()));
    EXPECT_EQ(raised, 0) << "the step waits for the fade";
    StepSeconds(0.7);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(copy);
}

TEST_F(LeftoversTest, AnAnimLampWithoutItsLampIsLoggedAndDoesNothing) {
    GameObject* holder = Box("Holder", {0, 0}, {10, 10});
    auto* anim = holder->AddComponent<AnimLamp>();
    int raised = 0;
    anim->NextLv.AddListener([&] { ++raised; });
    engine::LogCapture log;
    anim->CreateAnim();
    // Two seconds outlast the 1.6 s that the full effect gets in the test above, so a late raise
    // would be counted.
    StepSeconds(2);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(holder->transform()->childCount(), 0);
    EXPECT_TRUE(log.Contains("AnimLamp"));
}

TEST_F(LeftoversTest, TheMagnetReleasedOnTheRedPieceTakesTheBladesAndWins) {
    // Both outcomes run in one scene with the same layout; just the red piece's x changes, 0 to
    // overlap the magnet and 400 to miss it. A pass therefore has to remove its pieces before the
    // next one starts.
    for (bool onRed : {true, false}) {
        GameObject* parent = Box("NewParent", {0, 0}, {10, 10});
        GameObject* point = Box("Point", {0, 600}, {10, 10});
        GameObject* left = Box("LeftBlade", {-400, -600}, {50, 50});
        GameObject* right = Box("RightBlade", {400, -600}, {50, 50});
        GameObject* leftPlace = Box("LeftPlace", {-50, 650}, {10, 10});
        GameObject* rightPlace = Box("RightPlace", {50, 650}, {10, 10});
        GameObject* shown = Make("Set");
        shown->SetActive(false);
        GameObject* red = Box("Red", {onRed ? 0.0f : 400.0f, 0}, {100, 100});
        MakeBody(red, {100, 100});
        GameObject* magnetObj = Box("Magnet", {0, -100}, {100, 100});
        // The collider is taller than the 100-pixel picture. Centred at y = -100 it reaches from
        // -225 to 25, overlapping the red piece's -50 to 50 by 75 pixels; a 100-pixel one would
        // end at -50 and merely touch.
        MakeBody(magnetObj, {100, 250});
        // The level drags the magnet with a drag piece, which also takes the press.
        magnetObj->AddComponent<MObject>();
        auto* magnet = magnetObj->AddComponent<Magnet>();
        magnet->pointNamChamNeedMove = engine::RectOf(point);
        magnet->set = shown;
        magnet->guomLeft = engine::RectOf(left);
        magnet->guomRight = engine::RectOf(right);
        magnet->guomLeftInNamCham = engine::RectOf(leftPlace);
        magnet->guomRightInNamCham = engine::RectOf(rightPlace);
        magnet->transPr = parent->transform();
        int changed = 0;
        magnet->changeSprite.AddListener([&] { ++changed; });
        engine::Ref<GameObject> redRef = red;
        StepFrames(3);
        EXPECT_EQ(magnet->_isTrigger, onRed);

        engine::LogCapture log;
        Tap({0, -100});
        // At 0.8 s a win has removed the red piece, brought the magnet to the point under its new
        // parent and shown the set. The sprite change, the log line and the blades are checked 1.5
        // s later, when the set is hidden again.
        StepSeconds(0.8);
        if (!onRed) {
            EXPECT_TRUE(redRef);
            EXPECT_EQ(magnetObj->transform()->parent(), canvasObj->transform());
            EXPECT_FALSE(shown->activeSelf());
        } else {
            EXPECT_FALSE(redRef);
            EXPECT_EQ(magnetObj->transform()->parent(), parent->transform());
            EXPECT_TRUE(Near(magnetObj->transform()->position(), point->transform()->position()));
            EXPECT_TRUE(shown->activeSelf());
        }
        StepSeconds(1.5);
        EXPECT_EQ(changed, onRed ? 1 : 0);
        EXPECT_EQ(log.Contains("Winner"), onRed);
        EXPECT_FALSE(shown->activeSelf());
        const bool attached = left->transform()->parent() == magnetObj->transform() &&
                              right->transform()->parent() == magnetObj->transform();
        EXPECT_EQ(attached, onRed);
        // The red piece is left out of this list because a win has already destroyed it; its Ref
        // decides whether it still needs removing.
        for (GameObject* go : {parent, point, left, right, leftPlace, rightPlace, shown, magnetObj})
            engine::DestroyImmediate(go);
        if (redRef) engine::DestroyImmediate(redRef.get());
        StepSeconds(2);
    }
}

TEST_F(LeftoversTest, TheFaderStartsClearFadesInOnLoadAndLogsItsDestruction) {
    GameObject* faderObj = Box("Fader", {0, 0}, {1080, 1920});
    auto* group = faderObj->AddComponent<engine::CanvasGroup>();
    // Opaque at first, so an alpha of 0 one frame later shows that the fader cleared it.
    group->SetAlpha(1);
    auto* fader = faderObj->AddComponent<Talvo::TalvoFader>();
    StepFrames(1);
    EXPECT_EQ(fader->canvasGroup.get(), group);
    EXPECT_FLOAT_EQ(group->alpha(), 0);

    engine::LogCapture log;
    fader->LoadScene();
    EXPECT_TRUE(log.Contains("Load scene"));
    float last = group->alpha();
    // Alpha must grow strictly on each of ten frames, so a fade that completes sooner would fail
    // here.
    for (int i = 0; i < 10; ++i) {
        StepFrames(1);
        EXPECT_GT(group->alpha(), last) << i;
        last = group->alpha();
    }
    engine::DestroyImmediate(faderObj);
    EXPECT_TRUE(log.Contains("On destroyyyyyyyyyyy"));
}

// A bound of 400 x 400 pixels centred 300 pixels right of the origin: the limits stay around the
// world origin, +/-2 units, whatever the bound's place.
TEST_F(LeftoversTest, TheBoundedDragStaysInsideTheBoundAroundTheWorldOrigin) {
    // One drag from the origin: `to` is where the pointer goes and `end` is where the piece's
    // centre must stop.
    struct Case {
        EnumMove moveType;
        Vector2 to;   // canvas pixels
        Vector2 end;  // canvas pixels
    };
    // The bound gives limits of +/-200 pixels. MoveAround also keeps the edges inside, so a
    // 100-pixel piece stops at 200 - 50 = 150, while the single-axis moves let the centre reach
    // 200. MoveHorizontalRight pulled to -900 stays at 0.
    const std::vector<Case> cases = {
        {EnumMove::MoveAround, {900, 900}, {150, 150}},
        {EnumMove::MoveHorizontal, {900, 900}, {200, 0}},
        {EnumMove::MoveVetical, {900, 900}, {0, 200}},
        {EnumMove::MoveHorizontalRight, {-900, 100}, {0, 0}},
        {EnumMove::MoveVeticalDown, {100, -900}, {0, -200}},
    };
    for (const Case& c : cases) {
        GameObject* boundObj = Box("Bound", {300, 0}, {400, 400});
        // The drag path to (900, 900) crosses the bound's picture, which must not take the pointer
        // from the piece.
        boundObj->GetComponent<engine::Image>()->raycastTarget = false;
        GameObject* piece = Box("Piece", {0, 0}, {100, 100});
        auto* move = piece->AddComponent<TestMove1>();
        move->moveType = c.moveType;
        move->rectBound = engine::RectOf(boundObj);
        StepFrames(1);
        Drag({0, 0}, c.to);
        EXPECT_TRUE(NearXY(At(piece), c.end))
            << static_cast<int>(c.moveType) << ": " << At(piece).x << ", " << At(piece).y;
        EXPECT_TRUE(move->isDraging);
        engine::DestroyImmediate(piece);
        engine::DestroyImmediate(boundObj);
        StepFrames(1);
    }
}

}  // namespace
}  // namespace toolkit_test
