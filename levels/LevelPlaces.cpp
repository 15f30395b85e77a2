#include "levels/LevelPlaces.h"

#include <numeric>

#include "base/CUtils.h"
#include "engine/core/Random.h"

namespace level_places {

int Draw(int count) { return engine::Random::Range(0, count); }

std::vector<size_t> ShuffledOrder(size_t count) {
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    // The swaps depend on the count alone: the indices end in the order the list itself would.
    CUtils::Shuffle(order);
    return order;
}

WorldXY::Place WorldXY::Of(const engine::Transform& t) {
    const engine::Vector3 p = t.position();
    return {p.x, p.y};
}

void WorldXY::Put(engine::Transform& t, Place place) { t.SetPosition({place.x, place.y, 0}); }

World::Place World::Of(const engine::Transform& t) { return t.position(); }

void World::Put(engine::Transform& t, Place place) { t.SetPosition(place); }

Local::Place Local::Of(const engine::Transform& t) { return t.localPosition(); }

void Local::Put(engine::Transform& t, Place place) { t.SetLocalPosition(place); }

}  // namespace level_places
