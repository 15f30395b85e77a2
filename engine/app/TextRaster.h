#pragma once
// Lays a text out and draws it into one RGBA picture: the named face (or its bold and italic
// files), glyphs that face lacks from the colour emoji font scaled to the line, words wrapped
// at a width and each line placed left, centred or right in the block.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Surface;
struct _TTF_Font;

namespace engine {

class TextRaster {
public:
    struct Style {
        std::filesystem::path file;  // the face; empty for the default one
        bool bold = false, italic = false;
        int pixels = 14;
        uint8_t color[4] = {255, 255, 255, 255};
        int wrapWidth = 0;  // 0: lines break only at newlines
        int column = 0;     // 0 left, 1 centre, 2 right
        float lineSpacing = 1;
    };

    TextRaster() = default;
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // The drawn text (the caller frees it); null when there is nothing to draw.
    SDL_Surface* Render(const std::string& utf8, const Style& style);

    // The file that draws `file` in bold and italic: its -Bold, -Oblique (or -Italic) sibling.
    // Styles no sibling provides are left in `synthetic` for the font engine to fake.
    static std::filesystem::path StyledFile(const std::filesystem::path& file, bool bold,
                                            bool italic, int& synthetic);

private:
    _TTF_Font* Face(const std::filesystem::path& file, int pixels, int synthetic);
    _TTF_Font* Emoji();
    void WarnOnce(const std::string& what);

    std::map<std::tuple<std::string, int, int>, _TTF_Font*> _faces;
    _TTF_Font* _emoji = nullptr;
    bool _emojiTried = false;
    std::set<std::string> _warned;
};

}  // namespace engine
