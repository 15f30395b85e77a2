#pragma once
// Rasterising through SDL: colour emoji glyphs from the emoji font, and PNG files.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/Sprite.h"

namespace engine {

// The colour emoji font; a fixed-size bitmap font, opened at its one native size.
inline constexpr const char* kEmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Draws the emoji centred into `out`, scaled to fit; false with a reason when it cannot.
bool RasterizeEmoji(std::string_view utf8, Sprite& out, std::string& error);

// Reads a PNG (or any format SDL_image knows) into RGBA pixels.
std::unique_ptr<Sprite> LoadImageFile(const std::filesystem::path& file, std::string name,
                                      std::string& error);

}  // namespace engine
