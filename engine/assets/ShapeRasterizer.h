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

// The shape drawn again at another size in RGBA, top row first: radius, thickness and line
// ends are in the pixels of a `baseWidth` x `baseHeight` sprite and grow with it.
void DrawShapeAt(const ShapeStyle& style, int baseWidth, int baseHeight, int width, int height,
                 std::vector<uint8_t>& rgba);

// A picture scaled up with smooth colours and its outline kept about one pixel wide, so a small
// glyph drawn large stays crisp instead of blocky or blurred.
void ScaleUpSharp(const Sprite& from, int width, int height, std::vector<uint8_t>& rgba);

}  // namespace engine
