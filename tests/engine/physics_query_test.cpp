// Queries: rays, point picks and their order, overlaps, shape casts, layer masks, shapes.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "physics_support.h"

using namespace engine;
using namespace physics_test;

namespace {

// Keeps the order of the results, so comparing the names also checks the sorting.
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (Collider2D* c : cs) out.push_back(c->name());
    return out;
}
// The same for ray hits. Each hit is expected to hold a collider, which is true of list results
// but not of a single ray that missed.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->name());
    return out;
}

// Two boxes on the x axis, at 2 and 5, a trigger at 8 and an ignored one at 3.5.
struct Row : PhysicsWorld {
    // Boxes are 1 wide, so a ray from the origin meets faces at 1.5, 3 (Hidden), 4.5 and 7.5. Far
    // is made after Near, which matters where results go newest first.
    Row() {
        Box("Near", {2, 0});
        Box("Far", {5, 0});
        Box("Trigger", {8, 0}, Body::None, true);
        Box("Hidden", {3.5f, 0})->layer = LayerMask::kIgnoreRaycastLayer;
    }
};

struct ResetDrawOrder {
    // The draw order is static and would carry over into later tests. A destructor clears it even
    // when a fatal assertion leaves the test early.
    ~ResetDrawOrder() { Physics2D::SetDrawOrder(nullptr); }
};

}  // namespace

// Follows one ray along the row, first with default limits, then with a wider mask, shorter
// distances, other directions, a start inside a box and triggers switched off.
TEST(PhysicsQuery, RaycastFirstHitAndAllHits) {
    Row f;
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "Near");
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    // The fraction is the distance over the length of the cast, which is the maximum when none is
    // given. With a length of 4 below, the same hit gives 1.5 / 4 = 0.375.
    EXPECT_NEAR(hit.fraction, 1.5f / Physics2D::kMaxCastDistance, 1e-6f);

    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})),
              (std::vector<std::string>{"Near", "Far", "Trigger"}));
    // Hidden needs the explicit mask, as the default one leaves its layer out. It takes its place
    // by distance, between Near and Far.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 10, Physics2D::kAllLayers)),
              (std::vector<std::string>{"Near", "Hidden", "Far", "Trigger"}));
    RaycastHit2D limited = Physics2D::Raycast({0, 0}, {1, 0}, 4);
    EXPECT_NEAR(limited.fraction, 1.5f / 4, 1e-4f);
    // The nearest face is at 1.5, so a ray of length 1 ends short of it.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));

    // The start is the centre of Far, so the hit is at distance 0 and not at the face where the
    // ray leaves.
    RaycastHit2D inside = Physics2D::Raycast({5, 0}, {1, 0});
    EXPECT_EQ(inside.collider->name(), "Far") << "a ray starting inside hits where it starts";
    EXPECT_EQ(inside.distance, 0);

    // Changes a setting for the queries that follow, so it comes after the checks that expect the
    // trigger.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})),
              (std::vector<std::string>{"Near", "Far"}));
}

TEST(PhysicsQuery, LayerMasks) {
    Row f;
    LayerMask::SetLayerName(8, "Cards");
    LayerMask::SetLayerName(9, "Walls");
    // The layers change after the colliders exist, and the masks below must see the new values
    // without a step in between.
    GameObject::Find("Near")->layer = 8;
    GameObject::Find("Far")->layer = 9;
    struct Case {
        int mask;
        const char* first;  // null for no hit
    };
    // Near and Far have left the default layer and Hidden has its own, so "Default" first meets
    // the trigger at 8. With two names the nearer box wins, whatever the order of the names. An
    // unknown name adds no layer, so nothing is hit.
    std::vector<Case> cases = {
        {LayerMask::GetMask("Cards"), "Near"},
        {LayerMask::GetMask("Walls"), "Far"},
        {LayerMask::GetMask("Walls", "Cards"), "Near"},
        {LayerMask::GetMask("Default"), "Trigger"},
        {LayerMask::GetMask("NoSuchLayer"), nullptr},
        {LayerMask::GetMask("Ignore Raycast"), "Hidden"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100, c.mask);
        if (!c.first) {
            EXPECT_FALSE(hit);
            // A miss has no collider to name, so the checks below must be skipped.
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->name(), c.first);
    }
    EXPECT_EQ(LayerMask::NameToLayer("Walls"), 9);
    EXPECT_EQ(LayerMask::LayerToName(8), "Cards");
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
}

// Three cards stacked on one spot: a zero-length ray picks them front first.
TEST(PhysicsQuery, PointPickOrder) {
    // Declared before the world and therefore destroyed after it.
    ResetDrawOrder reset;
    PhysicsWorld f;
    f.Box("Bottom", {0, 0});
    f.Box("Middle", {0.2f, 0});
    f.Box("Top", {0.4f, 0});
    f.Box("Aside", {3, 0});
    using Order = std::vector<std::string>;
    // The point 0.3 lies in all three boxes, which span -0.5 to 0.5, -0.3 to 0.7 and -0.1 to 0.9.
    // Their distance is equal, so another rule must order them.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.3f, 0}, Vector2::zero)),
              (Order{"Top", "Middle", "Bottom"}))
        << "newest first without a draw order";
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.3f, 0})), (Order{"Top", "Middle", "Bottom"}));
    EXPECT_EQ(Physics2D::Raycast({0.3f, 0}, Vector2::zero).collider->name(), "Top");
    // Here the direction is valid and the distance is 0, which must pick like a zero direction.
    EXPECT_EQ(Physics2D::Raycast({0.3f, 0}, {1, 0}, 0).collider->name(), "Top")
        << "no distance picks too";

    // The first value is compared before the second: Bottom with {1, 0} beats Middle with {0, 5}.
    // This reverses the order of creation, so the result cannot come from the fallback.
    Physics2D::SetDrawOrder([](const Collider2D& c) {
        if (c.name() == "Bottom") return DrawOrder{1, 0};  // a higher sorting layer wins
        if (c.name() == "Middle") return DrawOrder{0, 5};
        return DrawOrder{};
    });
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.3f, 0}, Vector2::zero)),
              (Order{"Bottom", "Middle", "Top"}));
    EXPECT_EQ(Names(Physics2D::PickAll({0.3f, 0})), (Order{"Bottom", "Middle", "Top"}));
    // The point 1.5 lies between Top, which ends at 0.9, and Aside, which starts at 2.5.
    EXPECT_TRUE(Physics2D::RaycastAll({1.5f, 0}, Vector2::zero).empty());
}

// Goes through the picker that pointer events use, where depth from the camera and the camera's
// culling mask decide what is returned.
TEST(PhysicsQuery, PointerPickerIsInstalledAndSortsFrontToBack) {
    ResetDrawOrder reset;
    PhysicsWorld f;
    GameObject* camObject = f.world.CreateGameObject("Camera");
    camObject->transform()->SetPosition(Vector3(0, 0, -10));
    auto* cam = camObject->AddComponent<Camera>();
    GameObject* back = f.Box("Back", {0, 0});
    back->transform()->SetPosition(Vector3(0, 0, 5));
    f.Box("Front", {0, 0});
    GameObject* hidden = f.Box("Unseen", {0, 0});
    hidden->layer = 12;
    // Clears the bit of layer 12. Unseen covers the picked point like the others, so the mask
    // alone keeps it out.
    cam->cullingMask &= ~(1u << 12);
    // The test sets no picker itself, so a non-null one shows that it was installed elsewhere.
    PhysicsPicker* picker = PointerEvents::current().picker();
    ASSERT_NE(picker, nullptr);
    auto hits = picker->PickAll({0.1f, 0.1f}, *cam);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name, "Front");
    EXPECT_EQ(hits[1].object->name, "Back");
    // From the camera at z = -10, Front at 0 is nearer than Back at 5.
    EXPECT_LT(hits[0].depth, hits[1].depth);
}

TEST(PhysicsQuery, OverlapCircle) {
    Row f;
    // Near begins at x = 1.5, out of reach for radius 1 and within reach for 1.6.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.6f)->name(), "Near");
    // Both centres are 1.5 from the circle's, so distance cannot order them, and Far comes first
    // as the newer.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({3.5f, 0}, 2)),
              (std::vector<std::string>{"Far", "Near"}))
        << "front first, the ignored layer left out";
    EXPECT_EQ(Physics2D::OverlapCircleAll({3.5f, 0}, 2, Physics2D::kAllLayers).size(), 3u);
}

TEST(PhysicsQuery, BoxAndCircleCasts) {
    PhysicsWorld f;
    GameObject* floor = f.Box("Floor", {0, -3});
    // Scaled to 10 by 1, the floor spans x from -5 to 5 with its top at -2.5.
    floor->transform()->SetLocalScale(Vector3(10, 1, 1));
    f.Box("Wall", {4, 0});

    // The box's lower side starts at -0.5 and meets the floor at -2.5 after 2 units. The centroid
    // is the box's centre at that moment, y = -2, while the point lies on the floor.
    RaycastHit2D down = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, -1});
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider->name(), "Floor");
    EXPECT_NEAR(down.distance, 2, 0.03f);
    EXPECT_NEAR(down.centroid.y, -2, 0.03f);
    EXPECT_NEAR(down.point.y, -2.5f, 0.03f);
    EXPECT_NEAR(down.normal.y, 1, 1e-3f);

    // Turned by 45 degrees, the box reaches half its diagonal, 0.7071, below its centre, so it
    // travels about 1.79 instead of 2.
    RaycastHit2D turned = Physics2D::BoxCast({0, 0}, {1, 1}, 45, {0, -1});
    EXPECT_NEAR(turned.distance, 2.5f - 0.7071f, 0.03f) << "the corner reaches the floor first";

    RaycastHit2D right = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0});
    EXPECT_EQ(right.collider->name(), "Wall");
    // The wall's left face is at 3.5, less the radius of 0.5.
    EXPECT_NEAR(right.distance, 3, 0.03f);
    EXPECT_NEAR(right.normal.x, -1, 1e-3f);

    RaycastHit2D overlapping = Physics2D::BoxCast({4, 0}, {1, 1}, 0, {1, 0});
    EXPECT_EQ(overlapping.collider->name(), "Wall");
    EXPECT_EQ(overlapping.distance, 0);
    EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}));
    // The floor is 2 units away, so a cast of 1.5 stops before it.
    EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, -1}, 1.5f));
}

TEST(PhysicsQuery, PolygonAndEdgeShapes) {
    PhysicsWorld f;
    // An L: the notch at the top right is outside.
    auto* ell = f.world.CreateGameObject("L")->AddComponent<PolygonCollider2D>();
    // The outline is concave, so it has to be split into several shapes. One hull around the
    // points would also cover the notch at (1.5, 1.5).
    ell->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_GT(ell->shapeCount(), 1);
    EXPECT_TRUE(ell->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(ell->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(ell->OverlapPoint({1.5f, 1.5f}));
    Rect b = ell->bounds();
    EXPECT_NEAR(b.xMax(), 2, 1e-4f);
    EXPECT_NEAR(b.yMax(), 2, 1e-4f);

    // Clockwise and mirrored outlines still make solid shapes.
    auto* mirrored = f.world.CreateGameObject("Mirrored")->AddComponent<PolygonCollider2D>();
    // Listed clockwise, and the negative scale below flips the winding again. The square then
    // covers x from 9 to 10, where the point 9.5 is tested.
    mirrored->SetPoints({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mirrored->transform()->SetPosition(Vector3(10, 0, 0));
    mirrored->transform()->SetLocalScale(Vector3(-1, 1, 1));
    EXPECT_TRUE(mirrored->OverlapPoint({9.5f, 0.5f}));

    auto* degenerate = f.world.CreateGameObject("Flat")->AddComponent<PolygonCollider2D>();
    // Points on one line enclose no area, so the outline must give no shape at all.
    degenerate->SetPoints({{0, 5}, {1, 5}, {2, 5}});
    EXPECT_EQ(degenerate->shapeCount(), 0);

    auto* edge = f.world.CreateGameObject("Edge")->AddComponent<EdgeCollider2D>();
    // One level segment at y = -3 from x = -6 to -4, then an upright one at x = -4 down to -5. The
    // rays below meet the first from both sides and the second from the right.
    edge->SetPoints({{-6, -3}, {-4, -3}, {-4, -5}});
    RaycastHit2D fromAbove = Physics2D::Raycast({-5, 0}, {0, -1});
    RaycastHit2D fromBelow = Physics2D::Raycast({-5, -4}, {0, 1}, 2);
    EXPECT_EQ(fromAbove.collider.get(), edge);
    EXPECT_EQ(fromBelow.collider.get(), edge) << "edges are two-sided";
    EXPECT_NEAR(fromAbove.point.y, -3, 1e-4f);
    EXPECT_NEAR(Physics2D::Raycast({-2, -4}, {-1, 0}).point.x, -4, 1e-4f);
    EXPECT_FALSE(edge->OverlapPoint({-5, -3})) << "a line holds no area";
}
