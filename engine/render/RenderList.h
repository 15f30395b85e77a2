#pragma once
// What the front end draws this frame: every visible renderer of the live scenes, back to front.
// Order: sorting layer, then sorting order, then farther z first, then hierarchy order.

#include <cstdint>
#include <vector>

namespace engine {

class Renderer;
class World;

struct RenderItem {
    Renderer* renderer = nullptr;
    int layerOrder = 0;
    int sortingOrder = 0;
    float z = 0;
    int hierarchyIndex = 0;  // position in a parents-first walk of the scene
};

// Enabled renderers with something to draw on active objects whose layer is in the mask.
std::vector<RenderItem> BuildRenderList(const World& world, uint32_t layerMask = 0xFFFFFFFFu);

}  // namespace engine
