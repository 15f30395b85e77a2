#pragma once
// The triangles of an interface image in its rectangle's local space: filled wipes (straight
// and radial), nine-slice and tiled sprites. Texture coordinates run 0..1 from the sprite's
// bottom-left corner; the renderer turns them into texture rows.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine {

struct ImageVertex {
    Vector2 position;  // local to the rectangle
    Vector2 uv;        // 0..1 over the sprite, bottom-left origin
};

struct ImageMesh {
    std::vector<ImageVertex> vertices;
    std::vector<int> indices;  // triangles

    // Corners bottom-left, top-left, top-right, bottom-right, with their uv box.
    void AddQuad(Rect box, Rect uv);
    // A convex polygon as a fan of triangles.
    void AddFan(const std::vector<ImageVertex>& polygon);
};

// The whole sprite stretched over the rectangle.
ImageMesh SimpleImageMesh(Rect rect);

// The part of the rectangle a fill of `amount` (0..1) shows. Radial fills sweep around a corner
// (Radial90), an edge's midpoint (Radial180) or the centre (Radial360), from the origin the
// fill names, clockwise or not; angles are measured in the rectangle's 0..1 space, so a quarter
// of a full turn is one quadrant of any rectangle.
ImageMesh FilledImageMesh(Rect rect, FillMethod method, int origin, bool clockwise, float amount);

// Nine slices: `border` is left, bottom, right, top in rectangle units, `spriteBorderUv` the
// same in 0..1 of the sprite. Corners keep their size; borders that do not fit shrink evenly.
ImageMesh SlicedImageMesh(Rect rect, Vector4 border, Vector4 spriteBorderUv);

// The sprite repeated at `tile` (rectangle units) from the bottom-left corner; the last tiles
// of each row and column are cut. Tiles grow when they would be too many to draw.
ImageMesh TiledImageMesh(Rect rect, Vector2 tile);

}  // namespace engine
