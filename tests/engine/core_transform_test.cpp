// World and local placement, re-parenting and sibling order.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/World.h"

using namespace engine;

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The tolerance of 1e-4 leaves room for float rounding in the rotations.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}
}  // namespace

TEST(CoreTransform, WorldPlacementComposesThroughParents) {
    World w;
    GameObject* p = GameObject::Create("P");
    p->transform()->SetPosition({2, 3, 0});
    p->transform()->SetEulerAngles({0, 0, 90});
    p->transform()->SetLocalScale({2, 2, 1});
    GameObject* c = GameObject::Create("C", p->transform());
    c->transform()->SetLocalPosition({1, 0, 0});
    // The local point (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2,
    // 0), then moved by the parent's (2, 3, 0) to (2, 5, 0).
    ExpectNear(c->transform()->position(), {2, 5, 0},
               "child one unit along the parent's rotated x, scaled");
    ExpectNear(c->transform()->InverseTransformPoint(c->transform()->position()), {0, 0, 0},
               "round trip");
    c->transform()->SetPosition({0, 0, 0});
    // The same steps run backwards: the world origin minus (2, 3, 0) is (-2, -3, 0), turning it
    // back by 90 degrees gives (-3, 2, 0), and dividing by the scale of 2 gives (-1.5, 1, 0).
    ExpectNear(c->transform()->localPosition(), {-1.5f, 1, 0}, "setting world position");
    // The child was never rotated itself, so its world angle is the parent's 90 degrees.
    EXPECT_NEAR(c->transform()->eulerAngles().z, 90, 1e-3);
}

// Interface objects often carry a zero z scale; x and y must stay exact through every conversion.
TEST(CoreTransform, ReparentingUnderAFlatScale) {
    struct Case {
        const char* name;
        bool keepWorld;
    };
    for (Case c : {Case{"keep world placement", true}, Case{"keep local placement", false}}) {
        World w;
        GameObject* a = GameObject::Create("A");
        a->transform()->SetPosition({1, 1, 0});
        GameObject* flat = GameObject::Create("Flat");
        flat->transform()->SetPosition({4, -2, 5});
        flat->transform()->SetEulerAngles({0, 0, 30});
        // Converting a world value to this parent's local space divides by its scale. With z at 0
        // a plain division would give infinity or NaN, which is what the Finite checks look for.
        flat->transform()->SetLocalScale({2, 0.5f, 0});
        GameObject* child = GameObject::Create("Child", a->transform());
        child->transform()->SetLocalPosition({3, 2, 0});
        child->transform()->SetLocalScale({1, 1, 1});

        // Under A at (1, 1, 0) the child's local (3, 2, 0) lies at (4, 3, 0) in the world.
        Vector3 worldBefore = child->transform()->position();
        Vector3 localBefore = child->transform()->localPosition();
        child->transform()->SetParent(flat->transform(), c.keepWorld);

        Transform* t = child->transform();
        EXPECT_TRUE(Finite(t->localPosition()) && Finite(t->localScale())) << c.name;
        EXPECT_EQ(t->parent(), flat->transform());
        if (c.keepWorld) {
            // Only x and y are compared with the old world position. A z scale of 0 flattens
            // whatever hangs below onto the parent's own z of 5, so the child's former world z of
            // 0 cannot be kept.
            EXPECT_NEAR(t->position().x, worldBefore.x, 1e-4) << c.name;
            EXPECT_NEAR(t->position().y, worldBefore.y, 1e-4) << c.name;
            EXPECT_NEAR(t->lossyScale().x, 1, 1e-5) << c.name;
            EXPECT_NEAR(t->lossyScale().y, 1, 1e-5) << c.name;
            EXPECT_EQ(t->localScale().z, 1)
                << c.name << ": a zero parent scale leaves local z alone";
        } else {
            // Without keepWorld the local numbers stay as they were and the world position follows
            // from the new parent.
            ExpectNear(t->localPosition(), localBefore, c.name);
        }
        // And back out to the root.
        t->SetParent(nullptr, true);
        EXPECT_TRUE(Finite(t->position())) << c.name;
        EXPECT_EQ(t->parent(), nullptr);
    }
}

TEST(CoreTransform, SetParentRefusesCycles) {
    World w;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    // B already hangs under A, so accepting this would close a loop and a walk up the parents
    // would never reach a root. The call is refused without an exception and both links stay as
    // they were.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), a->transform());
}

TEST(CoreTransform, SiblingOrder) {
    World w;
    GameObject* p = GameObject::Create("P");
    for (const char* n : {"a", "b", "c", "d"}) GameObject::Create(n, p->transform());
    // The names are single letters, so joining them in child order gives a string that shows the
    // whole order at once.
    auto order = [&] {
        std::string s;
        for (Transform* t : p->transform()->children()) s += t->gameObject()->name;
        return s;
    };
    Transform* a = p->transform()->Find("a");
    Transform* d = p->transform()->Find("d");
    struct Step {
        std::function<void()> act;
        std::string expected;
    };
    // The steps act on the same four children one after another, so each expected order builds on
    // the one before and the steps cannot be rearranged. The index counts places after the child
    // has been taken out: from "abcd", removing a leaves "bcd", and placing it at 2 gives "bcad".
    // Indices out of range are clamped, so 99 means the end and -5 the front.
    std::vector<Step> steps = {
        {[&] { d->SetAsFirstSibling(); }, "dabc"}, {[&] { d->SetAsLastSibling(); }, "abcd"},
        {[&] { a->SetSiblingIndex(2); }, "bcad"},  {[&] { a->SetSiblingIndex(99); }, "bcda"},
        {[&] { a->SetSiblingIndex(-5); }, "abcd"},
    };
    for (auto& s : steps) {
        s.act();
        EXPECT_EQ(order(), s.expected);
    }
    EXPECT_EQ(d->GetSiblingIndex(), 3);
    EXPECT_EQ(p->transform()->GetChild(1)->gameObject()->name, "b");
    // Four children have the indices 0 to 3. Unlike SetSiblingIndex, GetChild does not clamp but
    // throws.
    EXPECT_THROW(p->transform()->GetChild(4), std::out_of_range);

    GameObject* r1 = GameObject::Create("r1");
    GameObject* r2 = GameObject::Create("r2");
    // Objects without a parent have a sibling order as well. P is a root too, so the two are
    // compared with each other and not with fixed numbers.
    EXPECT_EQ(r2->transform()->GetSiblingIndex(), r1->transform()->GetSiblingIndex() + 1);
    r2->transform()->SetAsFirstSibling();
    EXPECT_EQ(r2->transform()->GetSiblingIndex(), 0);
}

TEST(CoreTransform, ReparentingUnderAnInactiveParentDeactivates) {
    World w;
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* x = GameObject::Create("X");
    x->transform()->SetParent(off->transform());
    // The object's own flag is untouched by the move. Only the combined state, which also depends
    // on the parents, turns off, and it comes back on leaving the parent without a SetActive call.
    EXPECT_TRUE(x->activeSelf());
    EXPECT_FALSE(x->activeInHierarchy());
    x->transform()->SetParent(nullptr);
    EXPECT_TRUE(x->activeInHierarchy());
}

// The change stamp: any change of the transform or of a parent shows in the world stamp, and a
// transform nobody touches keeps it.
TEST(CoreTransform, WorldChangeStampMovesWithEveryChangeUpTheParents) {
    World world;
    GameObject* top = world.CreateGameObject("Top");
    GameObject* mid = world.CreateGameObject("Mid", top->transform());
    GameObject* leaf = world.CreateGameObject("Leaf", mid->transform());
    GameObject* other = world.CreateGameObject("Other");
    Transform* t = leaf->transform();
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The cases share one tree and must run in this order: "back under a parent with an older
    // stamp" relies on the case before it having moved the leaf under Other.
    const Case cases[] = {
        {"own position",
         [&] {
             t->SetLocalPosition({1, 0, 0});
         }},
        {"own rotation",
         [&] {
             t->SetEulerAngles({0, 0, 30});
         }},
        {"own scale",
         [&] {
             t->SetLocalScale({2, 2, 1});
         }},
        {"parent's position",
         [&] {
             mid->transform()->SetPosition({0, 3, 0});
         }},
        {"grandparent's scale",
         [&] {
             top->transform()->SetLocalScale({0.5f, 1, 1});
         }},
        {"new parent", [&] { t->SetParent(other->transform()); }},
        {"back under a parent with an older stamp", [&] { t->SetParent(mid->transform()); }},
        {"the same position again", [&] { t->SetLocalPosition(t->localPosition()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t before = t->worldChangeStamp();
        EXPECT_EQ(t->worldChangeStamp(), before) << "reading changes nothing";
        other->transform()->SetPosition({9, 9, 0});  // not on the leaf's line of parents
        // After the "new parent" case the leaf hangs under Other, so moving Other rightly changes
        // the leaf's stamp and the check is left out. That move also makes Other's stamp newer
        // than Mid's, which sets up the return to a parent with an older one.
        if (t->parent() != other->transform()) {
            EXPECT_EQ(t->worldChangeStamp(), before);
        }
        c.change();
        // The stamp must rise strictly, even when the same position is set again or the new
        // parent's stamp is lower. A reader that remembers the last stamp would otherwise miss the
        // change.
        EXPECT_GT(t->worldChangeStamp(), before);
    }
}
