// The random draws the levels share: the list order against the shell's own list shuffle, and
// objects dealt over places in each space, drawing once for each live object only (the seeded
// play scripts rely on the draws coming in that order).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "base/CUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "levels/LevelPlaces.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// Equal results from equal seeds show that both shuffles use their draws in the same way. The
// sizes 0 and 1 cover lists with nothing to swap.
TEST(LevelPlaces, ShuffleOrderDrawsTheShellsListShuffle) {
    for (uint32_t seed : {1u, 2u, 7u, 53u}) {
        for (int n : {0, 1, 2, 5, 9}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << n << " entries");
            std::vector<int> shell(static_cast<size_t>(n));
            std::iota(shell.begin(), shell.end(), 0);
            std::vector<int> level = shell;
            {
                // Each shuffle gets a scope of its own with the same seed. In one shared scope the
                // second would carry on from where the first left the generator.
                engine::RandomScope scope(seed);
                CUtils::Shuffle(shell);
            }
            {
                engine::RandomScope scope(seed);
                level_places::ShuffleOrder(level);
            }
            EXPECT_EQ(level, shell);
        }
    }
}

// Each axis must differ by less than 0.001. The two overloads let the typed test compare flat and
// deep places with the same call.
bool Near(Vector2 a, Vector2 b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
}
bool Near(Vector3 a, Vector3 b) {
    return Near(Vector2{a.x, a.y}, Vector2{b.x, b.y}) && std::fabs(a.z - b.z) < 1e-3f;
}

// Objects under a parent that is moved, turned and scaled, so that no space reads like another,
// each at its own depth.
class Places : public ::testing::Test {
protected:
    // The parent sits at depth 3 with a depth scale of 1, so local depths 1 to 5 become world
    // depths 4 to 8. No object starts at world depth zero, and no two share a place. Tests pick
    // objects by index, so the order of this list matters.
    void SetUp() override {
        GameObject* parent = GameObject::Create("Board");
        parent->transform()->SetPosition({40, -25, 3});
        parent->transform()->SetEulerAngles({0, 0, 30});
        parent->transform()->SetLocalScale({2, 2, 1});
        const Vector3 at[] = {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {10, 10, 4}, {-10, 5, 5}};
        for (const Vector3& p : at) {
            GameObject* obj = GameObject::Create("Thing", parent->transform());
            obj->transform()->SetLocalPosition(p);
            objs.push_back(obj);
        }
    }

    // Reads the places the objects hold at this moment. Destroyed objects are left out, so the
    // result can be shorter than the list.
    template <class Space>
    std::vector<typename Space::Place> Now(const std::vector<Ref<GameObject>>& list) {
        return level_places::PlacesOf<Space>(list);
    }

    // Declared before objs, so the references are destroyed first and the world after them.
    engine::World world;
    std::vector<Ref<GameObject>> objs;
};

// Runs the same test body once for each space in the list below.
template <class Space>
class PlacesIn : public Places {};

using Spaces = ::testing::Types<level_places::WorldXY, level_places::World, level_places::Local>;
TYPED_TEST_SUITE(PlacesIn, Spaces);

TYPED_TEST(PlacesIn, ShuffleLeavesEveryLiveObjectOnOneOfTheirOwnPlacesEachOnce) {
    // Leaves four live objects and one dead entry in the middle of the list.
    engine::DestroyImmediate(this->objs[1].get());
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // Read again for each seed, because the previous round has already moved the objects.
        const auto before = this->template Now<TypeParam>(this->objs);
        ASSERT_EQ(before.size(), 4u);
        {
            engine::RandomScope scope(seed);
            level_places::Shuffle<TypeParam>(this->objs);
        }
        const auto after = this->template Now<TypeParam>(this->objs);
        std::vector<bool> used(before.size(), false);
        for (const auto& place : after) {
            auto hit = std::find_if(before.begin(), before.end(), [&](const auto& p) {
                // The index comes from the address of p inside before, so the lambda must take p
                // by reference. A place already matched is skipped, which makes two objects on one
                // place fail.
                return !used[static_cast<size_t>(&p - before.data())] && Near(p, place);
            });
            ASSERT_NE(hit, before.end()) << "an object left the places it was given";
            used[static_cast<size_t>(hit - before.begin())] = true;
        }
    }
}

TEST_F(Places, WorldXYPutsTheObjectsOnZeroDepth) {
    level_places::Shuffle<level_places::WorldXY>(objs);
    // They start at depths 4 to 8, so a depth of zero must come from the shuffle.
    for (const auto& obj : objs) EXPECT_NEAR(obj->transform()->position().z, 0, 1e-4f);
}

TEST_F(Places, ADeadObjectTakesNoDraw) {
    // Four places for three live objects, so one must be left over whether or not the dead entry
    // is in the list.
    const std::vector<Vector3> places = {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}};
    const std::vector<Ref<GameObject>> alive = {objs[0], objs[2], objs[3]};
    // The dead entry stands second. A draw spent on it would shift the draws for the objects after
    // it.
    const std::vector<Ref<GameObject>> withDead = {objs[0], objs[1], objs[2], objs[3]};
    engine::DestroyImmediate(objs[1].get());
    for (uint32_t seed : {1u, 5u, 9u}) {
        SCOPED_TRACE(seed);
        std::vector<Vector3> left = places;
        {
            engine::RandomScope scope(seed);
            level_places::Deal<level_places::World>(alive, left);
        }
        // Saved now, because the second deal moves the same objects.
        std::vector<Vector3> expected;
        for (const auto& obj : alive) expected.push_back(obj->transform()->position());

        // Deal removes the places it hands out, so the second run needs the full list again.
        left = places;
        {
            engine::RandomScope scope(seed);
            level_places::Deal<level_places::World>(withDead, left);
        }
        for (size_t i = 0; i < alive.size(); ++i)
            EXPECT_TRUE(Near(alive[i]->transform()->position(), expected[i])) << "object " << i;
        EXPECT_EQ(left.size(), 1u);
    }
}

TEST_F(Places, DealingTheFirstFewMovesThemAndLeavesTheOtherPlaces) {
    const std::vector<Vector3> start = Now<level_places::World>(objs);
    std::vector<Vector3> places = start;
    // The last argument limits the deal to the first two objects, so two of the five places are
    // used up and three remain.
    level_places::Deal<level_places::World>(objs, places, 2);

    ASSERT_EQ(places.size(), start.size() - 2);
    for (size_t i = 2; i < objs.size(); ++i)
        EXPECT_TRUE(Near(objs[i]->transform()->position(), start[i])) << "object " << i << " moved";
    // The two dealt places and the ones left over are the start places, each once.
    std::vector<Vector3> all = places;
    all.push_back(objs[0]->transform()->position());
    all.push_back(objs[1]->transform()->position());
    // Five places are gathered and each of the five start places must appear exactly once, so none
    // was lost or given twice.
    for (const Vector3& p : start)
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](Vector3 q) { return Near(p, q); }), 1);
}

TEST_F(Places, PlacesRunningOutLeaveTheRestWhereTheyAre) {
    const std::vector<Vector3> start = Now<level_places::Local>(objs);
    // Two places for five objects, with no limit given. Objects 0 and 1 use them up, and objects 2
    // to 4 must keep their local positions.
    std::vector<Vector3> places = {{7, 7, 7}, {8, 8, 8}};
    level_places::Deal<level_places::Local>(objs, places);
    EXPECT_TRUE(places.empty());
    for (size_t i = 2; i < objs.size(); ++i)
        EXPECT_TRUE(Near(objs[i]->transform()->localPosition(), start[i])) << "object " << i;
}

}  // namespace
