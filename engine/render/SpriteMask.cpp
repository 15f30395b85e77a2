/*
 * Answers which renderers a sprite mask applies to and whether a world point lies inside its
 * shape. Covers compares sorting positions, while ContainsPoint samples the sprite's alpha;
 * neither calls the other, so a caller needing both must ask both.
 */
#include "engine/render/SpriteMask.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

Bounds SpriteMask::bounds() const {
    const Sprite* s = sprite.get();
    if (!s) return {transform()->position(), {0, 0, 0}};
    return PivotedBounds(*transform(), s->size(), s->pivot, false, false);
}

bool SpriteMask::Covers(const Renderer& r) const {
    if (!isCustomRangeActive) return true;
    // Pairs compare layer first, then order. With both ends on one layer, back 0 and front 5 cover
    // orders 1 to 5. Equal ends cover nothing, and an unknown layer name counts as "Default".
    auto key = [](const std::string& layer, int order) {
        return std::pair(SortingLayers::OrderOf(SortingLayers::IdOf(layer)), order);
    };
    auto at = std::pair(r.sortingLayerOrder(), r.sortingOrder);
    return key(backSortingLayerName, backSortingOrder) < at &&
           at <= key(frontSortingLayerName, frontSortingOrder);
}

bool SpriteMask::ContainsPoint(Vector2 world) const {
    const Sprite* s = sprite.get();
    if (!s) return false;
    Vector3 local = transform()->InverseTransformPoint(world);
    Vector2 sz = s->size();
    // Guards the divisions below against an empty sprite.
    if (sz.x <= 0 || sz.y <= 0) return false;
    // Local 0 is the pivot: at width 2 and pivot 0.5, local x 0.5 gives u 0.75.
    float u = local.x / sz.x + s->pivot.x;
    float v = local.y / sz.y + s->pivot.y;
    if (u < 0 || u > 1 || v < 0 || v > 1) return false;
    // With the default cutoff of 0.2, alpha 51 is outside and 52 inside.
    return s->GetPixelAlpha(u, v) / 255.0f > alphaCutoff;
}

void SpriteMask::Register(TypeRegistry& r) {
    r.Add<SpriteMask>("SpriteMask")
        .Field("sprite", &SpriteMask::sprite)
        .Field("alphaCutoff", &SpriteMask::alphaCutoff)
        .Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive)
        .Field("frontSortingLayerName", &SpriteMask::frontSortingLayerName)
        .Field("frontSortingOrder", &SpriteMask::frontSortingOrder)
        .Field("backSortingLayerName", &SpriteMask::backSortingLayerName)
        .Field("backSortingOrder", &SpriteMask::backSortingOrder);
}

}  // namespace engine
