/*
 * Reads the sprite list from JSON and builds single sprites from its entries. Parsing checks each
 * entry and keeps only those that added no problem, so building can assume one source, usable
 * sizes and a known shape. BuildSprite then loads a file, renders an emoji or draws a shape. When
 * a file or emoji cannot be drawn it logs a warning and returns a circle, so callers get a sprite
 * either way. Emoji and shape sprites also receive a redraw function for larger sizes.
 */
#include "engine/assets/SpriteCatalogue.h"

#include <algorithm>

#include "engine/assets/ImageDecoder.h"
#include "engine/assets/ShapeRasterizer.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

constexpr int kDefaultSize = 64;

// The flag keeps later parses from registering the record again. It must run before field::Read is
// used on a SpriteEntry.
void RegisterSpriteEntry() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::Instance()
        .Record<SpriteEntry>("SpriteEntry")
        .Field("emoji", &SpriteEntry::emoji)
        .Field("shape", &SpriteEntry::shape)
        .Field("file", &SpriteEntry::file)
        .Field("color", &SpriteEntry::color)
        .Field("size", &SpriteEntry::size)
        .Field("width", &SpriteEntry::width)
        .Field("height", &SpriteEntry::height)
        .Field("radius", &SpriteEntry::radius)
        .Field("thickness", &SpriteEntry::thickness)
        .Field("from", &SpriteEntry::from)
        .Field("to", &SpriteEntry::to)
        .Field("pixelsPerUnit", &SpriteEntry::pixelsPerUnit)
        .Field("pivot", &SpriteEntry::pivot)
        .Field("border", &SpriteEntry::border);
}

const std::pair<const char*, ShapeKind> kShapes[] = {
    {"rect", ShapeKind::Rect},         {"roundedRect", ShapeKind::RoundedRect},
    {"circle", ShapeKind::Circle},     {"ring", ShapeKind::Ring},
    {"triangle", ShapeKind::Triangle}, {"line", ShapeKind::Line},
};

// `out` is written only on a match.
bool ShapeOf(const std::string& name, ShapeKind& out) {
    for (auto& [n, k] : kShapes)
        if (name == n) return out = k, true;
    return false;
}

void SetBorder(Sprite& s, const SpriteEntry& e) {
    // Anything but four values leaves the sprite's default border.
    if (e.border.size() == 4) s.border = {e.border[0], e.border[1], e.border[2], e.border[3]};
}

int SideOr(int side, int size) { return side > 0 ? side : (size > 0 ? size : kDefaultSize); }

// Width and height each win over size, and size over the default: size 128 with width 200 and no
// height gives 200x128.
std::unique_ptr<Sprite> Blank(const std::string& name, const SpriteEntry& e, int defaultSide) {
    int side = e.size > 0 ? e.size : defaultSide;
    auto s = std::make_unique<Sprite>(name, e.width > 0 ? e.width : side,
                                      e.height > 0 ? e.height : side);
    s->pixelsPerUnit = e.pixelsPerUnit;
    s->pivot = e.pivot;
    SetBorder(*s, e);
    return s;
}

std::unique_ptr<Sprite> FallbackCircle(const std::string& name, const SpriteEntry& e) {
    auto s = Blank(name, e, SideOr(0, e.size));
    ShapeStyle style;
    style.kind = ShapeKind::Circle;
    style.color = e.color;
    DrawShape(*s, style);
    return s;
}

}  // namespace

std::map<std::string, SpriteEntry> ParseSpriteCatalogue(const nlohmann::json& doc,
                                                        FieldReader& in) {
    RegisterSpriteEntry();
    std::map<std::string, SpriteEntry> out;
    // The const document can be indexed with "sprites" only once the key is known to exist.
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
        in.Error("expected {\"sprites\": {\"name\": {...}}}");
        return out;
    }
    // Unknown keys beside "sprites" are reported, but the sprites are still read.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "sprites") {
            FieldReader::Scope at(in, it.key());
            in.Error("unknown key '" + it.key() + "'");
        }
    FieldReader::Scope list(in, "sprites");
    for (auto it = doc["sprites"].begin(); it != doc["sprites"].end(); ++it) {
        FieldReader::Scope at(in, it.key());
        // The problem count before the entry is compared again at the end, so one pass reports all
        // the faults of an entry and then drops it if there were any.
        size_t before = in.problems().size();
        SpriteEntry e;
        if (!field::Read(e, it.value(), in)) continue;
        // Each true counts as 1, so both no source and several sources differ from 1.
        int sources = !e.emoji.empty() + !e.shape.empty() + !e.file.empty();
        ShapeKind kind;
        if (sources != 1)
            in.Error("a sprite is exactly one of \"emoji\", \"shape\" or \"file\"");
        else if (!e.shape.empty() && !ShapeOf(e.shape, kind))
            in.Error("unknown shape '" + e.shape + "'");
        if (e.size < 0 || e.width < 0 || e.height < 0) in.Error("sizes cannot be negative");
        // Sprite::size() divides by this value.
        if (e.pixelsPerUnit <= 0) in.Error("pixelsPerUnit must be above 0");
        if (!e.border.empty() &&
            (e.border.size() != 4 ||
             std::any_of(e.border.begin(), e.border.end(), [](float b) { return !(b >= 0); })))
            in.Error("border is [left, bottom, right, top], each 0 or more pixels");
        if (in.problems().size() == before) out.emplace(it.key(), e);
    }
    return out;
}

std::unique_ptr<Sprite> BuildSprite(const std::string& name, const SpriteEntry& e,
                                    const std::filesystem::path& assetsFolder) {
    // An image keeps its own pixel size; the entry's size, width and height matter here only for
    // the fallback circle.
    if (!e.file.empty()) {
        std::string error;
        auto s = LoadImageFile(assetsFolder / e.file, name, error);
        if (!s) {
            Debug::LogWarning("Sprite '" + name + "': " + error + " (" + e.file +
                              "); drawing a circle instead");
            return FallbackCircle(name, e);
        }
        s->pixelsPerUnit = e.pixelsPerUnit;
        s->pivot = e.pivot;
        SetBorder(*s, e);
        return s;
    }
    if (!e.emoji.empty()) {
        // Blank fixes the target size, 128 a side by default, before the glyph is scaled into it.
        auto s = Blank(name, e, 128);
        std::string error;
        if (!RasterizeEmoji(e.emoji, *s, error)) {
            Debug::LogWarning("Sprite '" + name + "': emoji " + e.emoji + " not drawn (" + error +
                              "); drawing a circle instead");
            return FallbackCircle(name, e);
        }
        // The glyph comes from a fixed-size bitmap font: larger copies are scaled from it.
        s->SetRedraw([](const Sprite& self, int w, int h, std::vector<uint8_t>& rgba) {
            // Works from the pixels of the sprite passed in, so the function holds no pointer to
            // it.
            ScaleUpSharp(self, w, h, rgba);
        });
        return s;
    }
    ShapeStyle style;
    // The result can be ignored because parsing has rejected unknown names; without a match the
    // kind would stay Rect.
    ShapeOf(e.shape, style.kind);
    style.color = e.color;
    style.radius = e.radius;
    style.thickness = e.thickness;
    style.from = e.from;
    style.to = e.to;
    auto s = Blank(name, e, kDefaultSize);
    DrawShape(*s, style);
    // Attached only after DrawShape, since SetRedraw records the current revision and a later
    // write would disable it. The style is captured by value because the local is gone by the time
    // of a redraw.
    s->SetRedraw([style](const Sprite& self, int w, int h, std::vector<uint8_t>& rgba) {
        DrawShapeAt(style, self.width(), self.height(), w, h, rgba);
    });
    return s;
}

}  // namespace engine
