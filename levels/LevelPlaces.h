#pragma once
// Random draws the levels share: a list entry taken out at random, a list put in random order,
// and objects dealt out over places (most often their own places, so that they swap around).
// Each draw is one number of the game's random stream, taken in list order, so a seed replays
// the same layout.
//
//   level_places::Shuffle<level_places::WorldXY>(objFoods);       // over their own places
//   auto places = level_places::PlacesOf<level_places::World>(listObjs);
//   level_places::Deal<level_places::World>(listObjs, places, 4);  // only the first four move

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace level_places {

// One number in [0, count) from the game's random stream.
int Draw(int count);

// An entry of `from` (not empty) drawn uniformly and taken out of it.
template <class T>
T TakeRandom(std::vector<T>& from) {
    const size_t at = static_cast<size_t>(Draw(static_cast<int>(from.size())));
    T taken = std::move(from[at]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));
    return taken;
}

// A random order of 0 .. count-1, drawn as the shell's list shuffle draws it (a swap of every
// entry with one drawn from the whole list).
std::vector<size_t> ShuffledOrder(size_t count);

// `list` put in that order.
template <class T>
void ShuffleOrder(std::vector<T>& list) {
    const std::vector<size_t> order = ShuffledOrder(list.size());
    std::vector<T> shuffled;
    shuffled.reserve(list.size());
    for (size_t from : order) shuffled.push_back(std::move(list[from]));
    list = std::move(shuffled);
}

// Where a place is read and put: the world x and y (put back with z 0), the world position,
// the local position.
struct WorldXY {
    using Place = engine::Vector2;
    static Place Of(const engine::Transform& t);
    static void Put(engine::Transform& t, Place place);
};
struct World {
    using Place = engine::Vector3;
    static Place Of(const engine::Transform& t);
    static void Put(engine::Transform& t, Place place);
};
struct Local {
    using Place = engine::Vector3;
    static Place Of(const engine::Transform& t);
    static void Put(engine::Transform& t, Place place);
};

// The transform of a list entry: a transform, an object or a component; null when it is gone.
inline engine::Transform* TransformOf(engine::Transform* t) { return t; }
inline engine::Transform* TransformOf(engine::GameObject* obj) {
    return obj ? obj->transform() : nullptr;
}
inline engine::Transform* TransformOf(engine::Component* c) { return c ? c->transform() : nullptr; }
template <class T>
engine::Transform* TransformOf(const engine::Ref<T>& ref) {
    return TransformOf(ref.get());
}

// The places of the live entries of `objs`, in list order.
template <class Space, class List>
std::vector<typename Space::Place> PlacesOf(const List& objs) {
    std::vector<typename Space::Place> places;
    for (const auto& obj : objs)
        if (engine::Transform* t = TransformOf(obj)) places.push_back(Space::Of(*t));
    return places;
}

// Each live entry among the first `count` of `objs`, in list order, moved to a place drawn from
// `places` and taken out of it; the entries left once `places` is empty stay where they are.
template <class Space, class List>
void Deal(const List& objs, std::vector<typename Space::Place>& places,
          size_t count = std::numeric_limits<size_t>::max()) {
    size_t seen = 0;
    for (const auto& obj : objs) {
        if (seen++ == count) break;
        engine::Transform* t = TransformOf(obj);
        if (!t || places.empty()) continue;
        Space::Put(*t, TakeRandom(places));
    }
}

// Every live entry of `objs` onto one of their own places, each place used once.
template <class Space, class List>
void Shuffle(const List& objs) {
    std::vector<typename Space::Place> places = PlacesOf<Space>(objs);
    Deal<Space>(objs, places);
}

}  // namespace level_places
