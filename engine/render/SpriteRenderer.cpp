/*
 * Works out the size a sprite is drawn at and its world-space box. The draw mode picks the size,
 * and PivotedBounds places it around the pivot, applies flips and transforms the corners.
 * SpriteMask uses the same helper without flips.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/ComponentAccess.h"

namespace engine {

Bounds PivotedBounds(const Transform& t, Vector2 size, Vector2 pivot, bool flipX, bool flipY) {
    // A flip mirrors the picture around the pivot, so an off-centre pivot moves the box.
    float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
    float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
    // Width 4 with pivot 0.25 spans -1 to 3, and flipped -3 to 1. The pair holds both new values
    // before either variable is overwritten.
    if (flipX) std::tie(left, right) = std::pair(-right, -left);
    if (flipY) std::tie(bottom, top) = std::pair(-top, -bottom);
    Vector3 corners[4] = {{left, bottom, 0}, {right, bottom, 0}, {left, top, 0}, {right, top, 0}};
    // Starts from a real corner, since starting at zero would stretch the box to the world origin.
    Vector3 lo = t.TransformPoint(corners[0]), hi = lo;
    // Rotation can make any corner the extreme one, so all four are tested: a 2 by 2 square turned
    // 45 degrees needs a box about 2.83 wide.
    for (const Vector3& c : corners) {
        Vector3 w = t.TransformPoint(c);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    return Bounds::FromMinMax(lo, hi);
}

Vector2 SpriteRenderer::drawnSize() const {
    const Sprite* s = sprite.get();
    if (!s) return {0, 0};
    // `size` counts only in the sliced and tiled modes.
    return drawMode == SpriteDrawMode::Simple ? s->size() : size;
}

Bounds SpriteRenderer::bounds() const {
    const Sprite* s = sprite.get();
    // Without a sprite the box is a point at the object's position.
    if (!s) return {transform()->position(), {0, 0, 0}};
    return PivotedBounds(*transform(), drawnSize(), s->pivot, flipX, flipY);
}

void SpriteRenderer::Register(TypeRegistry& r) {
    r.Enum<SpriteDrawMode>("SpriteDrawMode", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}});
    r.Enum<SpriteMaskInteraction>(
        "SpriteMaskInteraction",
        {{"None", 0}, {"VisibleInsideMask", 1}, {"VisibleOutsideMask", 2}});
    r.Add<SpriteRenderer>("SpriteRenderer")
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::_color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Field("maskInteraction", &SpriteRenderer::maskInteraction);
    AddColorAccess<SpriteRenderer>();
    AddSpriteAccess<SpriteRenderer>();
}

}  // namespace engine
