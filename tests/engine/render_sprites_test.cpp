// Sprite renderers, sorting layers, materials, lines and the render list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Checks what 2D renderers report and the order they are drawn in: sorting layers, sprite bounds,
// materials, mask coverage, line positions and the finished render list. Sprites are made in
// memory by MakeSprite and owned by the test, while the renderers point to them. The sorting
// layers are static and so shared by all tests in the process; LayersScope sets them for one test
// and its destructor puts back "Default" alone, also when an assertion leaves the test early.
struct LayersScope {
    explicit LayersScope(const std::vector<std::string>& names) { SortingLayers::SetLayers(names); }
    ~LayersScope() { SortingLayers::SetLayers({"Default"}); }
};

// The size is in pixels and the pivot is a fraction of it, so {0.5, 0.5} is the centre and {0, 0}
// the bottom-left corner.
std::unique_ptr<Sprite> MakeSprite(int w, int h, Vector2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_unique<Sprite>("test", w, h);
    s->pivot = pivot;
    return s;
}

// Compares within a tolerance, because a rotated corner is computed in floating point and need not
// land exactly on 0.5 or 1.
void ExpectVec(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
}

}  // namespace

TEST(RenderSortingLayers, OrderIsRelativeToDefaultAndIdsSurviveReordering) {
    LayersScope layers({"Background", "Default", "Front"});
    int front = SortingLayers::IdOf("Front");
    // A layer's order is its place in the list less the place of Default: Background is 0 - 1 = -1
    // and Front is 2 - 1 = 1.
    EXPECT_EQ(SortingLayers::OrderOf(SortingLayers::IdOf("Default")), 0);
    EXPECT_EQ(SortingLayers::OrderOf(SortingLayers::IdOf("Background")), -1);
    EXPECT_EQ(SortingLayers::OrderOf(front), 1);
    // Here -1 is an id that means not found. It only looks like the order of Background above; ids
    // and orders are separate numbers.
    EXPECT_EQ(SortingLayers::IdOf("Nowhere"), -1);

    // The list becomes Default, Front, Background. Front keeps the id it was given before, so an
    // id held by a renderer stays valid when the layers are set again.
    SortingLayers::SetLayers({"Front", "Background"});
    EXPECT_EQ(SortingLayers::IdOf("Front"), front);
    EXPECT_EQ(SortingLayers::OrderOf(front), 1) << "Default is put first when left out";
    EXPECT_EQ(SortingLayers::NameOf(front), "Front");
}

TEST(RenderSpriteRenderer, BoundsFollowSpriteSizePivotFlipsAndTransform) {
    World world;
    struct Case {
        const char* name;
        Vector2 pivot;
        Vector3 position, scale;
        float angle;
        bool flipX;
        SpriteDrawMode mode;
        // Counts in the sliced case alone; the simple cases leave it at its default and take their
        // size from the sprite.
        Vector2 size;
        Vector3 min, max;
    };
    // The expected corners are in world space. In "moved and scaled" the 2 x 1 sprite grows by 2
    // and 3 to 4 x 3 around (1, 2), which gives -1 to 3 across and 0.5 to 3.5 up. The flip mirrors
    // around the pivot and not the middle, so 0 to 2 becomes -2 to 0. The quarter turn swaps width
    // and height.
    std::vector<Case> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0, 0, 0},
         {1, 1, 1},
         0,
         false,
         SpriteDrawMode::Simple,
         {},
         {-1, -0.5f, 0},
         {1, 0.5f, 0}},
        {"moved and scaled",
         {0.5f, 0.5f},
         {1, 2, 0},
         {2, 3, 1},
         0,
         false,
         SpriteDrawMode::Simple,
         {},
         {-1, 0.5f, 0},
         {3, 3.5f, 0}},
        {"bottom-left pivot",
         {0, 0},
         {0, 0, 0},
         {1, 1, 1},
         0,
         false,
         SpriteDrawMode::Simple,
         {},
         {0, 0, 0},
         {2, 1, 0}},
        {"flipped around the pivot",
         {0, 0},
         {0, 0, 0},
         {1, 1, 1},
         0,
         true,
         SpriteDrawMode::Simple,
         {},
         {-2, 0, 0},
         {0, 1, 0}},
        {"quarter turn",
         {0.5f, 0.5f},
         {0, 0, 0},
         {1, 1, 1},
         90,
         false,
         SpriteDrawMode::Simple,
         {},
         {-0.5f, -1, 0},
         {0.5f, 1, 0}},
        {"sliced uses its size",
         {0.5f, 0.5f},
         {0, 0, 0},
         {1, 1, 1},
         0,
         false,
         SpriteDrawMode::Sliced,
         {3, 4},
         {-1.5f, -2, 0},
         {1.5f, 2, 0}},
    };
    auto sprite = MakeSprite(200, 100);  // 2 x 1 units at 100 pixels per unit
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One sprite serves all the cases, and the renderers of earlier cases still point to it.
        // Each case must therefore read its bounds before the next one changes the pivot.
        sprite->pivot = c.pivot;
        GameObject* go = world.CreateGameObject(c.name);
        go->transform()->SetLocalPosition(c.position);
        go->transform()->SetLocalScale(c.scale);
        go->transform()->SetLocalEulerAngles({0, 0, c.angle});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = sprite.get();
        sr->flipX = c.flipX;
        sr->drawMode = c.mode;
        sr->size = c.size;
        // No world step comes between the setters and this call, so the bounds have to follow from
        // the present values.
        Bounds b = sr->bounds();
        ExpectVec(b.min(), c.min);
        ExpectVec(b.max(), c.max);
    }
}

TEST(RenderSpriteRenderer, CopiesKeepEditorDataAndMaterialsSplitOnRequest) {
    World world;
    auto sprite = MakeSprite(10, 10);
    GameObject* a = world.CreateGameObject("A");
    auto* ra = a->AddComponent<SpriteRenderer>();
    ra->sprite = sprite.get();
    ra->SetColor(Color::red);
    ra->sortingOrder = 4;
    ra->SetSortingLayerName("Default");
    GameObject* b = world.CreateGameObject("B");
    auto* rb = b->AddComponent<SpriteRenderer>();
    EXPECT_EQ(ra->sharedMaterial(), rb->sharedMaterial()) << "one default material";

    // Asking for material() gives this renderer a material of its own, while sharedMaterial()
    // returns the one in use without splitting it. From here on the two renderers differ, and a
    // change made through ra no longer shows on rb.
    ra->material()->SetColor(Color::blue);
    ra->material()->mainTextureOffset = {0.5f, 0};
    EXPECT_NE(ra->sharedMaterial(), rb->sharedMaterial());
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::white) << "the shared one is untouched";

    // Instantiate is given a component and returns the matching component of the copy.
    auto* copy = Instantiate(ra);
    EXPECT_EQ(copy->sprite.get(), sprite.get());
    EXPECT_EQ(copy->color(), Color::red);
    EXPECT_EQ(copy->sortingOrder, 4);
    EXPECT_EQ(copy->sharedMaterial()->color(), Color::blue);
}

TEST(RenderSpriteMask, RangeAndAlphaDecideWhatItCovers) {
    World world;
    LayersScope layers({"Default", "Front"});
    auto sprite = MakeSprite(100, 100);
    sprite->Fill(Color32(255, 255, 255, 255));
    // The 100 x 100 sprite covers -0.5 to 0.5 in both directions, a hundredth of a unit for each
    // texel. The cleared texel at (0, 0) therefore spans -0.5 to -0.49, and the point at -0.499
    // below falls into it.
    sprite->SetPixel(0, 0, Color32(0, 0, 0, 0));
    GameObject* go = world.CreateGameObject("Mask");
    auto* mask = go->AddComponent<SpriteMask>();
    mask->sprite = sprite.get();
    EXPECT_TRUE(mask->ContainsPoint({0, 0}));
    EXPECT_FALSE(mask->ContainsPoint({-0.499f, -0.499f})) << "a clear texel";
    EXPECT_FALSE(mask->ContainsPoint({0.6f, 0}));

    auto* r = world.CreateGameObject("R")->AddComponent<SpriteRenderer>();
    EXPECT_TRUE(mask->Covers(*r));
    // Until now the mask covered the renderer without looking at a range. From here the renderer's
    // layer and order must lie between the back and the front limit.
    mask->isCustomRangeActive = true;
    mask->backSortingOrder = 0;
    mask->frontSortingLayerName = "Front";
    mask->frontSortingOrder = 0;
    struct Case {
        const char* layer;
        int order;
        bool covered;
    };
    // The layer is compared first and the order second. The back limit itself is left out and the
    // front limit is taken in: Default 0 is not covered, Default 1 and Front 0 are, and Front 1 is
    // past the end.
    for (const Case& c : std::vector<Case>{{"Default", 0, false},
                                           {"Default", 1, true},
                                           {"Front", 0, true},
                                           {"Front", 1, false}}) {
        SCOPED_TRACE(std::string(c.layer) + std::to_string(c.order));
        r->SetSortingLayerName(c.layer);
        r->sortingOrder = c.order;
        EXPECT_EQ(mask->Covers(*r), c.covered);
    }
}

TEST(RenderLineRenderer, PositionsCountAndRangeChecks) {
    World world;
    GameObject* go = world.CreateGameObject("Line");
    go->transform()->SetLocalPosition({10, 0, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 2, 0});
    EXPECT_EQ(line->GetPosition(0), Vector3(0, 0, 0));
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 0));
    // Stored positions now count from the transform at (10, 0, 0), so (1, 2, 0) comes out at (11,
    // 2, 0). GetPosition returns the stored value, GetWorldPosition the placed one.
    line->useWorldSpace = false;
    EXPECT_EQ(line->GetWorldPosition(1), Vector3(11, 2, 0));
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(line->positionCount(), 3);
    // One point makes no line, so there is nothing to draw.
    line->SetPositionCount(1);
    EXPECT_FALSE(line->HasContent());

    LogCapture log;
    // An index out of range logs an error and changes nothing: the write does not lengthen the
    // line, and the read gives a zero vector.
    line->SetPosition(5, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(-1), Vector3(0, 0, 0));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(line->positionCount(), 1);
}

TEST(RenderList, OrdersByLayerThenOrderThenDepthThenHierarchyAndSkipsHidden) {
    World world;
    LayersScope layers({"Background", "Default", "Front"});
    auto sprite = MakeSprite(10, 10);
    auto add = [&](const char* name, const char* layer, int order, float z = 0,
                   Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent);
        go->transform()->SetLocalPosition({0, 0, z});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = sprite.get();
        sr->SetSortingLayerName(layer);
        sr->sortingOrder = order;
        return sr;
    };
    // The layer outranks the order, so "front" at -5 ends up last and "back" at 100 first. The
    // objects are added out of drawing order, so that creation order alone could not give the
    // expected list.
    add("front", "Front", -5);
    SpriteRenderer* parent = add("default-1", "Default", 1);
    add("default-1-child", "Default", 1, 0, parent->transform());
    // With layer and order equal, the larger z is drawn first, so the far sprite at 3 lies under
    // the near one at -1.
    add("default-0-near", "Default", 0, -1);
    add("default-0-far", "Default", 0, 3);
    add("back", "Background", 100);
    add("disabled", "Default", 0)->SetEnabled(false);
    add("inactive", "Default", 0)->gameObject()->SetActive(false);
    add("no sprite", "Default", 0)->sprite = nullptr;
    add("unknown layer sorts as default", "Nowhere", 2);
    auto* line = world.CreateGameObject("line")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 1, 0}});
    // Ties with "default-1" and its child in layer, order and depth. The hierarchy decides then: a
    // parent comes before its child, and both before this later root object.
    line->sortingOrder = 1;
    auto* sparks = world.CreateGameObject("sparks")->AddComponent<ParticleSystem>();
    sparks->Stop();  // nothing emitted: nothing to draw

    std::vector<std::string> names;
    for (const RenderItem& item : BuildRenderList(world))
        names.push_back(item.renderer->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"back", "default-0-far", "default-0-near",
                                               "default-1", "default-1-child", "line",
                                               "unknown layer sorts as default", "front"}));

    // This is the object's own layer, which the camera mask tests, and not its sorting layer. The
    // child keeps its own layer, so the list gets shorter by one and not by two.
    parent->gameObject()->layer = 5;
    auto masked = BuildRenderList(world, ~(1u << 5));
    EXPECT_EQ(masked.size(), names.size() - 1) << "the camera's mask leaves layer 5 out";
}
