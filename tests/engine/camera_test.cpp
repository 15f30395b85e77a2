// Cameras: screen, viewport and world points, and which camera is the main one.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {
// Creates the object in the current World, so one must exist before the call. With the default tag
// the camera can be the main one only as a fallback.
Camera* MakeCamera(const char* name, Vector3 at, const char* tag = "Untagged") {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    go->transform()->SetPosition(at);
    return go->AddComponent<Camera>();
}

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}
}  // namespace

TEST(Camera, OrthographicPointsMapBetweenScreenViewportAndWorld) {
    World world;
    Screen::Reset();
    // The z of a screen point is the distance in front of the camera. From z = -10, a depth of 10
    // lands on world z = 0 and a depth of 5 on z = -5.
    Camera* cam = MakeCamera("Cam", {2, 1, -10});
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);

    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // 10 units tall over 1920 pixels: 192 pixels a unit, the centre on the camera.
    std::vector<Case> cases = {
        {{540, 960, 10}, {2, 1, 0}},
        {{0, 0, 10}, {2 - 5 * 1080.0f / 1920.0f, -4, 0}},
        {{1080, 1920, 5}, {2 + 5 * 1080.0f / 1920.0f, 6, -5}},
        {{540 + 192, 960 - 384, 10}, {3, -1, 0}},
    };
    // Each pair is checked in both directions. In the last one, 192 pixels right is 1 unit, so x =
    // 3, and 384 pixels down is 2 units, so y = -1.
    for (const Case& c : cases) {
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    }
    // 270 / 1080 = 0.25 and 1920 / 1920 = 1; the depth passes through unchanged.
    ExpectNear(cam->ScreenToViewportPoint({270, 1920, 3}), {0.25f, 1, 3});
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 10}), {2, 1, 0});

    Screen::SetResolution(1536, 2048);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.75f) << "the aspect follows the screen";
    // The height stays 10 units, so the width is 7.5 and the left edge lies 3.75 from the camera's
    // x.
    ExpectNear(cam->ScreenToWorldPoint({0, 1024, 10}), {2 - 3.75f, 1, 0});
    Screen::Reset();
}

TEST(Camera, ARotatedOrPerspectiveCameraRoundTrips) {
    World world;
    Screen::Reset();
    Camera* cam = MakeCamera("Cam", {0, 0, -10});
    cam->transform()->SetEulerAngles({0, 0, 90});
    // Turned a quarter left: screen right points world up.
    ExpectNear(cam->ScreenToWorldPoint({540 + 192, 960, 10}), {0, 1, 0});
    cam->orthographic = false;
    // The camera is still rotated here, and the point lies 14 units ahead of it.
    Vector3 p{1.5f, -2, 4};
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
}

TEST(Camera, MainIsTheFirstEnabledMainCameraElseTheFirstCamera) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = MakeCamera("Plain", {});
    EXPECT_EQ(Camera::main(), plain);
    Camera* tagged = MakeCamera("Tagged", {}, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // A disabled component and an inactive object both take a camera out of the choice; with
    // neither left, main() is null.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    plain->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
