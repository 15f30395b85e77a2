// Rectangle placement, screen conversions and canvas scaling.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiObject.h"

using namespace engine;

namespace {
// Compares x and y to within a thousandth. Corners and positions passed in as Vector3 lose their
// z, so depth is not checked here.
void ExpectNear(Vector2 a, Vector2 b, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

// A 400x200 parent centred on the world origin.
struct Parent {
    // Members are built in the order they are declared: the world before the object, and the
    // object before `rt` reads its rectangle.
    World world;
    GameObject* go = CreateUiObject("Parent");
    RectTransform* rt = RectOf(go);
    // Without a parent the size delta is the whole size. The default pivot is the centre, so the
    // corners lie at (-200, -100) and (200, 100).
    Parent() { rt->SetSizeDelta({400, 200}); }
};
}  // namespace

TEST(UiRect, AnchorsPivotAndSizePlaceTheCorners) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        // Measured from the child's pivot, so its minimum is minus the pivot times the size. The
        // world corners below add the place of the pivot.
        Rect local;
        Vector2 worldMin, worldMax;
    };
    // In the first case the anchor is the parent's centre, which puts the pivot at (10, 20). A
    // 100x50 box around it runs from (10 - 50, 20 - 25) = (-40, -5) to (60, 45). Where the anchors
    // are apart, the size delta is added to the span between them: 400 - 20 = 380 for the
    // stretched case.
    std::vector<Case> cases = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {-40, -5},
         {60, 45}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -20},
         {-190, -90, 380, 180},
         {-190, -90},
         {190, 90}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {50, 50},
         {0, 0, 50, 50},
         {-195, -95},
         {-145, -45}},
        {"top-right corner, inset",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 40},
         {-100, -40, 100, 40},
         {90, 50},
         {190, 90}},
        {"a strip across the middle, pivot at its bottom",
         {0, .5f},
         {1, .5f},
         {.5f, 0},
         {0, 0},
         {0, 30},
         {-200, 0, 400, 30},
         {-200, 0},
         {200, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parent p;
        RectTransform* child = RectOf(CreateUiObject("Child", p.rt));
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.anchoredPosition);
        child->SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(child->rect(), c.local);
        Vector3 corners[4];
        child->GetWorldCorners(corners);
        ExpectNear(corners[0], c.worldMin, "bottom-left");
        ExpectNear(corners[2], c.worldMax, "top-right");
        // The corners run clockwise from the bottom left, so index 1 is the top left.
        ExpectNear(corners[1], {c.worldMin.x, c.worldMax.y}, "top-left");
    }
}

TEST(UiRect, OffsetsSizesAndParentChangesStayConsistent) {
    Parent p;
    RectTransform* child = RectOf(CreateUiObject("Child", p.rt));
    child->SetAnchors({0, 0}, {1, 1});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    // Read back after both were set, to show that setting the maximum leaves the minimum alone.
    ExpectNear(child->offsetMin(), {10, 20});
    ExpectNear(child->offsetMax(), {-30, -40});
    // The margins come off the parent's size: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140.
    EXPECT_EQ(child->rect().size(), Vector2(360, 140));

    p.rt->SetSizeDelta({600, 300});
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    ExpectNear(corners[0], {-300 + 10, -150 + 20}, "a stretched child follows its parent");
    ExpectNear(corners[2], {300 - 30, 150 - 40});

    // The parent is 600 wide and the anchors span it, so a width of 100 is stored as a size delta
    // of -500. The height stays 300 - 60 = 240.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(child->rect().width, 100);

    // Moving the transform directly moves the anchored position with it.
    child->SetLocalPosition(child->localPosition() + Vector3(7, 0, 0));
    // The -10 is the middle of the offsets 10 and -30, where the centre pivot sat. The resize kept
    // it there.
    EXPECT_FLOAT_EQ(child->anchoredPosition().x, -10 + 7);

    // Re-parenting that keeps the world position keeps the pivot where it was.
    GameObject* other = CreateUiObject("Other");
    RectOf(other)->SetPosition({1000, 0, 0});
    Vector3 before = child->position();
    child->SetParent(RectOf(other), true);
    ExpectNear(child->position(), before, "world position stays");
    // The new parent stands at x = 1000, so the local position has to drop by that much for the
    // world position to stay.
    ExpectNear(child->localPosition(), Vector2(before) - Vector2(1000, 0));

    // A copy under a new parent keeps its anchored placement.
    GameObject* copy = Instantiate(child->gameObject(), p.rt);
    ASSERT_NE(RectOf(copy), nullptr) << "copies keep a rectangle transform";
    ExpectNear(RectOf(copy)->anchoredPosition(), child->anchoredPosition());
    EXPECT_EQ(RectOf(copy)->sizeDelta(), child->sizeDelta());
    // The size delta of (-500, -60) is copied as it is, and under the 600x300 parent it gives
    // 100x240 again.
    EXPECT_EQ(RectOf(copy)->rect().size(), Vector2(100, 240)) << "measured against its new parent";
}

TEST(UiRect, ScreenPointsMeetRectanglesThroughAnOverlayAndThroughACamera) {
    World world;
    Screen::SetResolution(540, 960);
    GameObject* overlay = CreateUiObject("Overlay");
    overlay->AddComponent<Canvas>();
    overlay->AddComponent<CanvasScaler>();  // half the reference size: half scale
    RectTransform* box = RectOf(CreateUiObject("Box", overlay->transform()));
    box->SetSizeDelta({200, 200});
    // No frame runs in this test, so the canvas has to be placed by hand before points are
    // converted.
    Canvas::Of(overlay)->UpdatePlacement();

    Vector2 local;
    // The screen's centre is (270, 480). At half scale the offset of (25, -10) pixels doubles to
    // (50, -20).
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*box, {270 + 25, 480 - 10}, nullptr, local));
    ExpectNear(local, {50, -20}, "25 pixels are 50 canvas units");
    // The box is 200 units or 100 pixels wide, so its right edge lies 50 pixels from the centre.
    // The two points sit one pixel to either side of that edge.
    EXPECT_TRUE(RectangleContainsScreenPoint(*box, {270 + 49, 480}, nullptr));
    EXPECT_FALSE(RectangleContainsScreenPoint(*box, {270 + 51, 480}, nullptr));
    Vector3 corners[4];
    box->GetWorldCorners(corners);
    ExpectNear(WorldToScreenPoint(nullptr, corners[2]), {270 + 50, 480 + 50});

    // Back to the default 1080x1920 screen, whose centre is the (540, 960) used below.
    Screen::Reset();
    GameObject* camObject = GameObject::Create("Cam");
    camObject->transform()->SetPosition({3, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    GameObject* seen = CreateUiObject("Seen");
    auto* canvas = seen->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    // The camera stands at z = -10 and looks along z, so this distance puts the canvas on the
    // plane z = 0.
    canvas->planeDistance = 10;
    canvas->UpdatePlacement();
    RectTransform* panel = RectOf(CreateUiObject("Panel", seen->transform()));
    panel->SetSizeDelta({400, 400});

    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*panel, {540 + 96, 960 - 48}, cam, local));
    ExpectNear(local, {96, -48}, "a camera canvas keeps one unit per pixel");
    Vector3 world3;
    ASSERT_TRUE(ScreenPointToWorldPointInRectangle(*panel, {540 + 192, 960}, cam, world3));
    // The camera's x of 3 is the middle of the screen, and one unit further right is 4.
    EXPECT_NEAR(world3.x, 4, 1e-3f) << "192 pixels are one world unit";
    EXPECT_NEAR(world3.z, 0, 1e-3f) << "on the canvas plane";
    panel->GetWorldCorners(corners);
    ExpectNear(WorldToScreenPoint(cam, corners[0]), {540 - 200, 960 - 200});
    EXPECT_TRUE(RectangleContainsScreenPoint(*panel, {540, 960}, cam));

    camObject->transform()->SetEulerAngles({0, 90, 0});  // turned away: the plane is edge-on
    // The canvas is not placed again after the turn, so it stays at z = 0. The view now runs
    // parallel to that plane and has no point in common with it, which has to be reported as a
    // failure.
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(*panel, {540, 960}, cam, local));
}

TEST(UiRect, TheScalerMatchesWidthOrHeightOnALogScale) {
    struct Case {
        int width, height;
        float match, scale;
    };
    // The reference size is 1080x1920. A match of 0 takes the width's ratio and 1 the height's.
    // For 1536x2048 these are about 1.422 and 1.067, and halfway on a log scale is their geometric
    // mean, about 1.232, where a plain average would give 1.244. At 540x960 both ratios are 0.5,
    // so the match makes no difference.
    std::vector<Case> cases = {
        {1080, 1920, 0, 1},
        {1080, 1920, 1, 1},
        {540, 960, 0.3f, 0.5f},
        {1536, 2048, 0, 1536.0f / 1080},
        {1536, 2048, 1, 2048.0f / 1920},
        {1536, 2048, 0.5f, std::sqrt(1536.0f / 1080 * 2048.0f / 1920)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        World world;
        Screen::SetResolution(c.width, c.height);
        GameObject* go = CreateUiObject("Canvas");
        auto* canvas = go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        canvas->UpdatePlacement();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        Rect r = RectOf(go)->rect();
        // The rectangle is in canvas units: 1536 pixels at a scale of 1.422 are 1080 units.
        EXPECT_NEAR(r.width * c.scale, c.width, 0.01f) << "the canvas covers the screen";
        EXPECT_NEAR(r.height * c.scale, c.height, 0.01f);
    }
    // The checks in the loop do not leave the test when they fail, so the shared screen is still
    // put back.
    Screen::Reset();
}
