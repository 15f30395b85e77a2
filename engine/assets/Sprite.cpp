/*
 * Keeps a sprite's pixels top row first while its pixel calls count y from the bottom. Writes
 * raise the revision, and that both signals a new upload and turns off redrawing, because DrawAt
 * works only while the revision equals the one recorded with the redraw function. Copies start
 * without a redraw function.
 */
#include "engine/assets/Sprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::string name, int width, int height)
    : Asset(std::move(name)),
      _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0) {}

Color32 Sprite::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    // Flips y into a buffer row: in a sprite 64 high, y = 0 is row 63.
    size_t i = (static_cast<size_t>(_height - 1 - y) * _width + x) * 4;
    return {_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]};
}

void Sprite::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    size_t i = (static_cast<size_t>(_height - 1 - y) * _width + x) * 4;
    _pixels[i] = c.r;
    _pixels[i + 1] = c.g;
    _pixels[i + 2] = c.b;
    _pixels[i + 3] = c.a;
    ++_revision;
}

void Sprite::Fill(Color32 c) {
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = c.r;
        _pixels[i + 1] = c.g;
        _pixels[i + 2] = c.b;
        _pixels[i + 3] = c.a;
    }
    ++_revision;
}

uint8_t Sprite::GetPixelAlpha(float u, float v) const {
    // Written as a negated range so that NaN also returns 0.
    if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1) || _width == 0 || _height == 0) return 0;
    // u = 1 would land on x = _width, one past the end, so it is pulled back to the last column.
    int x = std::min(static_cast<int>(u * _width), _width - 1);
    int y = std::min(static_cast<int>(v * _height), _height - 1);
    return GetPixel(x, y).a;
}

bool Sprite::DrawAt(int width, int height, std::vector<uint8_t>& rgba) const {
    if (!CanRedraw() || width <= 0 || height <= 0) return false;
    // Cleared first, so the redraw function gets a buffer of the right size. On false `rgba` is
    // left as it was.
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    _redraw(*this, width, height, rgba);
    return true;
}

std::unique_ptr<Sprite> Sprite::Clone(std::string newName) const {
    auto copy = std::make_unique<Sprite>(std::move(newName), _width, _height);
    copy->pixelsPerUnit = pixelsPerUnit;
    copy->pivot = pivot;
    copy->border = border;
    copy->_pixels = _pixels;
    return copy;
}

}  // namespace engine
