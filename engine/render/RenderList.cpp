#include "engine/render/RenderList.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

std::vector<RenderItem> BuildRenderList(const World& world, uint32_t layerMask) {
    std::vector<RenderItem> items;
    int index = 0;
    for (GameObject* root : world.Roots()) {
        ForEachInTree(root, [&](GameObject* go) {
            if (!go->activeInHierarchy()) return;
            bool inMask = go->layer >= 0 && go->layer < 32 && ((layerMask >> go->layer) & 1u);
            for (Renderer* r : go->GetComponents<Renderer>()) {
                int at = index++;
                if (!inMask || !r->enabled() || !r->HasContent()) continue;
                items.push_back({r, r->sortingLayerOrder(), r->sortingOrder,
                                 go->transform()->position().z, at});
            }
        });
    }
    std::sort(items.begin(), items.end(), [](const RenderItem& a, const RenderItem& b) {
        // The camera looks along +z, so a larger z is farther away and draws first.
        return std::tuple(a.layerOrder, a.sortingOrder, -a.z, a.hierarchyIndex) <
               std::tuple(b.layerOrder, b.sortingOrder, -b.z, b.hierarchyIndex);
    });
    return items;
}

}  // namespace engine
