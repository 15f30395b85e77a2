// CUtils helpers over the scene tree and the physics overlap query.
#include "ShellFixture.h"
#include "base/CUtils.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"

namespace shell_test {

class CUtilsSceneTest : public ShellFixture {};

// Three objects in a chain, the last one inactive, show that the walk goes deeper than direct
// children and does not stop at inactive objects.
TEST_F(CUtilsSceneTest, RecursiveChangesReachEveryDescendant) {
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child", root->transform());
    auto* off = engine::GameObject::Create("Off", child->transform());
    off->SetActive(false);  // inactive descendants change too
    std::vector<engine::SpriteRenderer*> renderers;
    for (auto* go : {root, child, off}) {
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        // A starting order other than zero tells adding from assigning: 2 plus 5 gives the 7
        // expected below.
        r->sortingOrder = 2;
        renderers.push_back(r);
    }
    CUtils::ChangeSortingLayerRecursively(root->transform(), "Front", 5);
    CUtils::ChangeRendererColorRecursively(root->transform(), engine::Color::red);
    for (auto* r : renderers) {
        EXPECT_EQ(r->sortingLayerName(), "Front");
        EXPECT_EQ(r->sortingOrder, 7);
        EXPECT_EQ(r->color(), engine::Color::red);
    }
    auto* canvas = engine::CreateUiObject("Canvas");
    auto* img = engine::CreateUiObject("Img", canvas->transform())->AddComponent<engine::Image>();
    CUtils::ChangeImageColorRecursively(canvas->transform(), engine::Color::green);
    EXPECT_EQ(img->color(), engine::Color::green);
    CUtils::ChangeImageColorRecursively(nullptr, engine::Color::green);  // nothing to do, no crash
}

TEST_F(CUtilsSceneTest, ObjectsInRangeKeepOneEntryPerCollider) {
    auto* near = engine::GameObject::Create("Near");
    near->AddComponent<engine::CircleCollider2D>();
    auto* sprite = near->AddComponent<engine::SpriteRenderer>();
    auto* bare = engine::GameObject::Create("Bare");
    // Half a unit away lies inside the query radius of 1, while the object at 10 lies well outside
    // it.
    bare->transform()->SetPosition({0.5f, 0, 0});
    bare->AddComponent<engine::CircleCollider2D>();
    auto* far = engine::GameObject::Create("Far");
    far->transform()->SetPosition({10, 0, 0});
    far->AddComponent<engine::CircleCollider2D>();
    // A frame passes before the query so that physics has taken in the new colliders and their
    // positions.
    world->Step();
    auto found = CUtils::GetObjectInRange<engine::SpriteRenderer>({0, 0, 0}, 1, ~0);
    // The result has one entry per collider in range, not per component found. Near gives its
    // sprite and Bare gives null, so callers must check entries before using them.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(std::count(found.begin(), found.end(), sprite), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), nullptr), 1)
        << "a collider without the component";
}

}  // namespace shell_test
