#pragma once
// assets/sprites.json: every sprite the game draws, by name. Each is a colour emoji glyph, a
// drawn shape or an image file:
//
//   {"sprites": {
//       "cat":  {"emoji": "🐱", "size": 128},
//       "dot":  {"shape": "circle", "size": 64, "color": "#FFFFFFFF"},
//       "card": {"shape": "roundedRect", "width": 200, "height": 280, "radius": 16},
//       "logo": {"file": "images/logo.png", "pixelsPerUnit": 200, "pivot": [0.5, 0]},
//       "panel": {"shape": "roundedRect", "size": 96, "radius": 24, "border": [24, 24, 24, 24]}}}
//
// Shapes: rect, roundedRect, circle, ring (thickness), triangle, line (thickness, from, to).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"

namespace engine {

class FieldReader;

struct SpriteEntry {
    std::string emoji;
    std::string shape;
    std::string file;  // relative to assets/
    Color color = Color::white;
    int size = 0;  // square size in pixels; width and height override it
    int width = 0;
    int height = 0;
    float radius = 8;
    float thickness = 4;
    Vector2 from;
    Vector2 to;
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};
    // Nine-slice border in pixels: [left, bottom, right, top].
    std::vector<float> border;
};

// Reads and checks the catalogue; entries with problems are left out.
std::map<std::string, SpriteEntry> ParseSpriteCatalogue(const nlohmann::json& doc, FieldReader& in);

// Rasterises one entry. An emoji that cannot be drawn (or a missing image) logs a warning and
// becomes a drawn circle of the entry's colour: the game keeps running.
std::unique_ptr<Sprite> BuildSprite(const std::string& name, const SpriteEntry& entry,
                                    const std::filesystem::path& assetsFolder);

}  // namespace engine
