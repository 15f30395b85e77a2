#pragma once
// A sprite: an RGBA pixel buffer kept in memory (for alpha hit tests and for paint and scratch
// surfaces that write texels), its size in pixels and world units, and its pivot.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"

namespace engine {

class Sprite : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Sprite;

    // A transparent sprite of the given size.
    Sprite(std::string name, int width, int height);
    AssetKind kind() const override { return kKind; }

    int width() const { return _width; }
    int height() const { return _height; }
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};  // normalised, (0, 0) is the bottom-left corner
    // Pixels kept at their size when sliced: left, bottom, right, top.
    Vector4 border;
    // Size in world units.
    Vector2 size() const { return {_width / pixelsPerUnit, _height / pixelsPerUnit}; }

    // Pixel coordinates run right and up from the bottom-left; outside reads as clear.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);
    // Alpha at normalised coordinates (0..1 each, bottom-left origin); 0 outside.
    uint8_t GetPixelAlpha(float u, float v) const;

    // RGBA bytes, top row first, as a texture upload wants them.
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    std::vector<uint8_t>& mutablePixels() {
        ++_revision;
        return _pixels;
    }
    // Bumped on every write, so a renderer knows when to upload again.
    uint64_t revision() const { return _revision; }

    // Draws the picture again at another size (RGBA, top row first), for sprites drawn much
    // larger than their pixels: emoji and shapes. Writing pixels afterwards turns it off, since
    // a redraw would lose what was written.
    using Redraw =
        std::function<void(const Sprite& self, int width, int height, std::vector<uint8_t>& rgba)>;
    void SetRedraw(Redraw redraw) {
        _redraw = std::move(redraw);
        _redrawRevision = _revision;
    }
    bool CanRedraw() const { return _redraw && _revision == _redrawRevision; }
    // False when the sprite cannot be redrawn or the size is empty.
    bool DrawAt(int width, int height, std::vector<uint8_t>& rgba) const;

    // An independent copy, for surfaces that a level paints on.
    std::unique_ptr<Sprite> Clone(std::string newName) const;

private:
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    uint64_t _revision = 0;
    Redraw _redraw;
    uint64_t _redrawRevision = 0;
};

}  // namespace engine
