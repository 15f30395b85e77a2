#pragma once
// What the front end draws this frame: every visible renderer of the live scenes, back to front.
// Order: sorting layer, then sorting order, then farther from the camera first, then hierarchy
// order. The pointer ray cast walks the same order front to back.

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class World;

// Where something sorts among camera content: the drawing order of its sorting layer, its
// sorting order and its distance in front of the camera.
struct SortKey {
    int layerOrder = 0;
    int sortingOrder = 0;
    float distance = 0;
};

// Negative when a draws behind b, positive when in front, 0 when only hierarchy order can tell.
int CompareDrawOrder(const SortKey& a, const SortKey& b);

struct RenderItem {
    Renderer* renderer = nullptr;
    int layerOrder = 0;
    int sortingOrder = 0;
    float z = 0;
    int hierarchyIndex = 0;  // position in a parents-first walk of the scene
    // Distance in front of the camera the list was built for (z without one).
    float distance = 0;
    SortKey key() const { return {layerOrder, sortingOrder, distance}; }
};

// Enabled renderers with something to draw on active objects whose layer is in the mask.
std::vector<RenderItem> BuildRenderList(const World& world, uint32_t layerMask = 0xFFFFFFFFu,
                                        const Camera* camera = nullptr);

}  // namespace engine
