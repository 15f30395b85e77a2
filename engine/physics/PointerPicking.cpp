/*
 * Turns the colliders found under a world point into an ordered list of pick hits, and installs
 * that picker in a world's pointer events. The camera supplies both the layer mask for the physics
 * query and the depth used to rank hits. Sort keys are gathered first, so the instance ID can
 * break ties without being part of the result.
 */
#include "engine/physics/PointerPicking.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace engine {

std::vector<PickHit> ColliderPicker::PickAll(Vector2 worldPoint, const Camera& camera) {
    struct Found {
        PickHit hit;
        uint64_t id;
    };
    std::vector<Found> found;
    int mask = static_cast<int>(camera.cullingMask);
    for (const RaycastHit2D& h : Physics2D::PickAll(worldPoint, mask)) {
        Collider2D* c = h.collider.get();
        // The hit holds a Ref, so its collider is checked before anything is read through it.
        if (!c) continue;
        DrawOrder order = Physics2D::DrawOrderOf(*c);
        PickHit hit;
        hit.object = c->gameObject();
        hit.worldPoint = worldPoint;
        hit.sortingLayer = order.sortingLayer;
        hit.sortingOrder = order.sortingOrder;
        hit.depth = camera.WorldToScreenPoint(c->transform()->position()).z;
        found.push_back({hit, c->GetInstanceID()});
    }
    // Layer outranks order and order outranks depth: layer 2, order 0 comes before layer 1, order
    // 9.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.hit.sortingLayer != b.hit.sortingLayer)
            return a.hit.sortingLayer > b.hit.sortingLayer;
        if (a.hit.sortingOrder != b.hit.sortingOrder)
            return a.hit.sortingOrder > b.hit.sortingOrder;
        if (a.hit.depth != b.hit.depth) return a.hit.depth < b.hit.depth;
        return a.id > b.id;
    });
    std::vector<PickHit> out;
    out.reserve(found.size());
    for (Found& f : found) out.push_back(std::move(f.hit));
    return out;
}

void InstallPointerPicker(World& world) {
    world.Service<PointerEvents>().SetPicker(std::make_shared<ColliderPicker>());
}

}  // namespace engine
