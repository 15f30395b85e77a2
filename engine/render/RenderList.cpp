/*
 * Collects the drawable renderers of a world and sorts them back to front. The walk gives each
 * candidate a hierarchy index, and CompareDrawOrder ranks by layer, sorting order and distance,
 * leaving exact ties to that index. Items hold plain pointers, so a list must not outlive its
 * renderers.
 */
#include "engine/render/RenderList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

int CompareDrawOrder(const SortKey& a, const SortKey& b) {
    if (a.layerOrder != b.layerOrder) return a.layerOrder < b.layerOrder ? -1 : 1;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder ? -1 : 1;
    // Farther away draws first, so it lies behind.
    if (a.distance != b.distance) return a.distance > b.distance ? -1 : 1;
    return 0;
}

std::vector<RenderItem> BuildRenderList(const World& world, uint32_t layerMask,
                                        const Camera* camera) {
    std::vector<RenderItem> items;
    Vector3 eye, forward{0, 0, 1};
    if (camera) {
        eye = camera->transform()->position();
        forward = camera->transform()->forward();
    }
    int index = 0;
    for (GameObject* root : world.Roots()) {
        ForEachInTree(root, [&](GameObject* go) {
            if (!go->activeInHierarchy()) return;
            // The range check comes first because shifting a 32-bit mask by a negative amount or
            // by 32 or more is undefined.
            bool inMask = go->layer >= 0 && go->layer < 32 && ((layerMask >> go->layer) & 1u);
            for (Renderer* r : go->GetComponents<Renderer>()) {
                // Counted before the filters, so the mask, a disabled renderer or missing content
                // doesn't shift the indices of the others.
                int at = index++;
                if (!inMask || !r->enabled() || !r->HasContent()) continue;
                Vector3 p = go->transform()->position();
                // Depth along the view direction, not straight-line distance: an eye at z -10
                // looking along +z sees an object at z 0 at distance 10, however far sideways it
                // is.
                float distance = camera ? Vector3::Dot(p - eye, forward) : p.z;
                items.push_back({r, r->sortingLayerOrder(), r->sortingOrder, p.z, at, distance});
            }
        });
    }
    std::sort(items.begin(), items.end(), [](const RenderItem& a, const RenderItem& b) {
        int c = CompareDrawOrder(a.key(), b.key());
        // Indices are unique, so ties come out the same on each run although std::sort is not
        // stable.
        return c != 0 ? c < 0 : a.hierarchyIndex < b.hierarchyIndex;
    });
    return items;
}

}  // namespace engine
