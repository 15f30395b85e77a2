#pragma once
// A sprite's shape that masks sprite renderers set to draw inside or outside masks. By default
// it masks every layer; a custom range limits it to renderers between its back and front.

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"

namespace engine {

class TypeRegistry;
class Renderer;

class SpriteMask : public Behaviour {
public:
    Ref<Sprite> sprite;
    // Texels at or below this alpha are outside the mask.
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    std::string frontSortingLayerName = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayerName = "Default";
    int backSortingOrder = 0;

    Bounds bounds() const;
    // True when the renderer sorts within the mask's range (always, without a custom range):
    // above the back, up to and including the front.
    bool Covers(const Renderer& r) const;
    // True when the world point falls on a texel of the sprite above the cutoff.
    bool ContainsPoint(Vector2 world) const;

    static void Register(TypeRegistry& r);
};

}  // namespace engine
