// Two-finger pinch zoom between a minimum and a maximum scale.
#include <gtest/gtest.h>

#include "CanvasScene.h"
#include "toolkit/ZoomImage.h"

namespace toolkit_test {
namespace {

using engine::Vector2;

// Puts a 600x600 photo in the middle of the canvas and lets it scale from 1 to 2. Each Pinch
// starts with the fingers 500 pixels apart, whatever the scale is by then.
class ZoomImageTest : public CanvasScene {
protected:
    void SetUp() override {
        CanvasScene::SetUp();
        photo = Box("Photo", {0, 0}, {600, 600});
        zoom = photo->AddComponent<ZoomImage>();
        zoom->minScale = 1;
        zoom->maxScale = 2;
        StepFrames(1);
    }
    // Both fingers on the photo, then `steps` frames moving each `spread` pixels outwards.
    void Pinch(float spread, int steps) {
        // The fingers land at x = -250 and 250, inside the photo's edges at -300 and 300. A
        // negative spread brings them together.
        Vector2 a{-250, 0};
        Vector2 b{250, 0};
        Press(0, a);
        Press(1, b);
        for (int i = 0; i < steps; ++i) {
            a.x -= spread;
            b.x += spread;
            // Both moves are queued before the single step, so the zoom sees them in the same
            // frame. MoveTo would step between them.
            engine::Input::source().TouchMove(0, Screen(a));
            engine::Input::source().TouchMove(1, Screen(b));
            StepFrames(1);
        }
        Lift(1);
        Lift(0);
    }
    float Scale() const { return photo->transform()->localScale().x; }

    engine::GameObject* photo = nullptr;
    ZoomImage* zoom = nullptr;
};

TEST_F(ZoomImageTest, APinchGrowsAndShrinksThePhotoWithinItsLimits) {
    // The finger distance grows from 500 to 560, enough to enlarge the photo but not to reach the
    // limit.
    Pinch(10, 3);
    EXPECT_GT(Scale(), 1.0f);
    EXPECT_LT(Scale(), 2.0f);
    Pinch(40, 20);
    const engine::Vector3 s = photo->transform()->localScale();
    // Compared exactly, since a scale held at its limit must be the limit itself and not a value
    // close to it. The distance went from 500 to 2100 pixels, far more than a doubling.
    EXPECT_EQ(s.x, 2.0f);
    EXPECT_EQ(s.y, 2.0f);
    EXPECT_EQ(s.z, 2.0f);
    EXPECT_TRUE(zoom->IsScaleMax());
    Pinch(-2, 20);
    EXPECT_LT(Scale(), 2.0f);
    // From 500 down to 100 pixels apart, which would take the scale well below 1 if nothing held
    // it.
    Pinch(-5, 40);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(zoom->IsScaleMin());
}

TEST_F(ZoomImageTest, OneFingerAndAStoppedZoomDoNothing) {
    Press(0, {0, 0});
    for (int i = 1; i <= 10; ++i) MoveTo(0, {30.0f * i, 0});
    Lift(0);
    EXPECT_EQ(Scale(), 1.0f);
    zoom->StopScaling();
    // The same pinch that reaches the maximum in the test above, so an unchanged scale can only
    // come from StopScaling.
    Pinch(40, 20);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(ZoomImageTest, ReachingTheMaximumNeedsToBeStrictlyWithinTheThreshold) {
    struct Case {
        float scale;
        bool atMax;
    };
    for (const Case c : {Case{1.9f, false}, Case{1.95f, true}, Case{2.0f, true}}) {
        // The scale is written directly, with no pinch or frame in between, so IsScaleMax has to
        // judge by the current scale. The cut-off lies between 1.9 and 1.95.
        photo->transform()->SetLocalScale({c.scale, c.scale, c.scale});
        EXPECT_EQ(zoom->IsScaleMax(), c.atMax) << c.scale;
    }
}

TEST_F(ZoomImageTest, ItZoomsTheTargetItIsGiven) {
    // The fingers land at x = -250 and 250, outside this 100-pixel box but on the photo: the photo
    // receives the gesture and the box is what grows.
    engine::GameObject* inner = Box("Inner", {0, 0}, {100, 100}, photo);
    zoom->targetToZoom = inner->transform();
    Pinch(40, 20);
    EXPECT_EQ(inner->transform()->localScale().x, 2.0f);
    EXPECT_EQ(Scale(), 1.0f);
}

}  // namespace
}  // namespace toolkit_test
