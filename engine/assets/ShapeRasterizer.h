#pragma once
// Simple shapes drawn in plain C++ into a sprite's pixels, with a one-pixel soft edge.

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"

namespace engine {

enum class ShapeKind { Rect, RoundedRect, Circle, Ring, Triangle, Line };

struct ShapeStyle {
    ShapeKind kind = ShapeKind::Rect;
    Color32 color{255, 255, 255, 255};
    float radius = 8;     // corner radius of a rounded rect
    float thickness = 4;  // ring and line width in pixels
    // Line ends in pixels from the bottom-left; both zero means across the middle.
    Vector2 from;
    Vector2 to;
};

// Draws the shape to fill the sprite (circles and rings use the shorter side).
void DrawShape(Sprite& target, const ShapeStyle& style);

}  // namespace engine
