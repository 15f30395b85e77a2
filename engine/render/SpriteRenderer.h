#pragma once
// Draws a sprite at its object's transform: tint, flips, sorting, nine-slice or tiled sizes
// and how it reacts to sprite masks.

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Renderer {
public:
    // The sprite's pixels, size and pixels per unit are the texture the front end uploads.
    Ref<Sprite> sprite;
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Drawn size in world units for sliced and tiled sprites; simple ones use the sprite's.
    Vector2 size{1, 1};
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    void SetSprite(Sprite* s) { sprite = s; }

    // Size in local units: the sprite's for simple drawing, `size` otherwise; zero with no sprite.
    Vector2 drawnSize() const;
    // The drawn rectangle in world space, around the pivot, after flips and the transform.
    Bounds bounds() const;

    RenderKind renderKind() const override { return RenderKind::Sprite; }
    bool HasContent() const override { return sprite.get() != nullptr; }

    static void Register(TypeRegistry& r);

private:
    Color _color = Color::white;
};

// The world box around a pivoted local rectangle of `size` after the transform.
Bounds PivotedBounds(const Transform& t, Vector2 size, Vector2 pivot, bool flipX, bool flipY);

}  // namespace engine
