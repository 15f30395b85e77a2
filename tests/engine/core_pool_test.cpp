// The slot pools under transforms and object lives.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
struct Odd {
    char bytes[40];
};
}  // namespace

// Slots over several blocks are apart and aligned; given back, they are handed out again, and
// in rising order, as a scene loaded after another needs to be laid out as well as the first.
TEST(CorePool, SlotsAreDistinctAlignedAndReusedInOrder) {
    using Pool = BlockPool<sizeof(Odd), 64>;
    Pool& pool = Pool::Shared();
    EXPECT_EQ(&pool, &Pool::Shared());
    std::vector<void*> taken;
    for (int i = 0; i < 300; ++i) taken.push_back(pool.Take());
    std::set<uintptr_t> at;
    for (void* p : taken) {
        auto a = reinterpret_cast<uintptr_t>(p);
        EXPECT_EQ(a % alignof(std::max_align_t), 0u);
        at.insert(a);
    }
    ASSERT_EQ(at.size(), taken.size());
    for (auto a : at)
        if (auto next = at.upper_bound(a); next != at.end()) {
            ASSERT_GE(*next - a, sizeof(Odd));
        }
    // Given back in an order of their own, then taken again.
    for (size_t i = 0; i < taken.size(); i += 2) pool.Give(taken[i]);
    for (size_t i = taken.size(); i-- > 0;)
        if (i % 2 == 1) pool.Give(taken[i]);
    std::vector<uintptr_t> again;
    for (size_t i = 0; i < taken.size(); ++i)
        again.push_back(reinterpret_cast<uintptr_t>(pool.Take()));
    EXPECT_EQ(std::set<uintptr_t>(again.begin(), again.end()).size(), again.size());
    int rising = 0;
    for (size_t i = 1; i < again.size(); ++i) rising += again[i] > again[i - 1];
    EXPECT_GE(rising, static_cast<int>(again.size()) - 6) << "one step back a block at most";
    for (uintptr_t a : again) pool.Give(reinterpret_cast<void*>(a));
    pool.Give(nullptr);  // as delete does
}

// Transforms made and destroyed in bulk keep their own values: a slot handed out again never
// shares memory with a transform still in use.
TEST(CorePool, TransformsMadeAndDestroyedKeepTheirValues) {
    World world;
    std::vector<std::pair<GameObject*, Vector3>> live;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 700; ++i) {
            GameObject* go = world.CreateGameObject("Item");
            Vector3 at{static_cast<float>(i), static_cast<float>(round), 0};
            go->transform()->SetPosition(at);
            live.emplace_back(go, at);
        }
        std::vector<std::pair<GameObject*, Vector3>> kept;
        for (size_t i = 0; i < live.size(); ++i) {
            if (i % 2 == 0)
                world.Destroy(live[i].first);
            else
                kept.push_back(live[i]);
        }
        world.Step();
        live = kept;
    }
    std::set<Transform*> seen;
    for (auto& [go, at] : live) {
        EXPECT_TRUE(seen.insert(go->transform()).second);
        EXPECT_EQ(go->transform()->position(), at);
    }
}
