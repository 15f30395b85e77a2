// Line renderers drawn off-screen: bends are joined, with no notch at the outer corner.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/OffscreenRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "render_support.h"

using namespace engine;

// Draws one LineRenderer with different point lists and checks a single pixel for each. A probe is
// given in world units, projected through the main camera to a screen position, then read from the
// off-screen picture as white for line or black for background. The camera must exist before the
// probes are projected, and the points are replaced before each redraw.
TEST(DrawLine, BendsAreJoinedWithoutNotchesAndTheWidthHolds) {
    Screen::SetResolution(540, 960);
    World world;
    render_test::MainCamera();
    LineRenderer* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.5f;  // a quarter unit each side of the points

    struct Case {
        const char* what;
        std::vector<Vector3> points;
        bool loop;
        Vector2 probe;  // world point
        bool lit;
    };
    // In the right-angle case the two segments alone cover x up to 0 and y from 0 up, so neither
    // holds (0.2, -0.2). That point is 0.28 from the bend, beyond the half width of 0.25, so even
    // a round join would miss it.
    const std::vector<Case> cases = {
        {"the outer corner of a right-angle bend",
         {{-2, 0, 0}, {0, 0, 0}, {0, 2, 0}},
         false,
         {0.2f, -0.2f},
         true},
        {"the outer side of a bend turning nearly back",
         {{-2, 0, 0}, {0, 0, 0}, {-2, 0.5f, 0}},
         false,
         {0.2f, 0.03f},
         true},
        {"the corner where a loop closes",
         {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
         true,
         {-1.2f, -1.2f},
         true},
        {"a straight line's middle", {{-2, 0, 0}, {2, 0, 0}}, false, {0, 0.2f}, true},
        {"just outside a straight line's width", {{-2, 0, 0}, {2, 0, 0}}, false, {0, 0.3f}, false},
        {"past a straight line's end", {{-2, 0, 0}, {2, 0, 0}}, false, {2.1f, 0}, false},
    };
    OffscreenRenderer out(540, 960);
    ASSERT_TRUE(out.ok());
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        line->SetPositions(c.points);
        line->loop = c.loop;
        out.Invalidate();
        out.Draw(world);
        Vector3 s = cam->WorldToScreenPoint({c.probe.x, c.probe.y, 0});
        // Screen y grows upwards but picture rows count down from the top, so y = 0 is row 959.
        uint32_t p = out.PixelAt(static_cast<int>(s.x), 960 - 1 - static_cast<int>(s.y));
        EXPECT_EQ(p, c.lit ? 0xFFFFFFFFu : 0x000000FFu);
    }
    Screen::Reset();
}
