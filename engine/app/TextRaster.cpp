/*
 * Turns UTF-8 text into one RGBA surface with SDL_ttf. Render decodes the bytes to code points,
 * gives each a face (text or emoji), and cuts the text into lines held as index spans over those
 * code points. Measuring and drawing both split a span into runs of one face and encode them back
 * to UTF-8 for SDL_ttf, so the widths used for wrapping match what is drawn. Opened fonts, and
 * failures to open them, are remembered in the TextRaster, so one object should serve many calls.
 */
#include "engine/app/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/ImageDecoder.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Used when a style names no file, and as the fallback when the named one cannot be opened.
const char* kDefaultFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kEmojiNativeSize = 109;  // the colour emoji font's one bitmap size

// Damaged input does not stop decoding: each byte that starts no complete sequence becomes one
// U+FFFD.
std::vector<char32_t> Decode(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes, -1 for a byte that
        // cannot lead. For C3 A9, 0xC3 >> 5 is 6, so one byte follows: 0x03 << 6 | 0x29 gives
        // U+00E9.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        // A sequence cut off by the end of the string fails here, before the loop could read past
        // it.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);  // a broken byte shows as a replacement mark
            // Skips just the bad lead byte, so a good character after it survives: E2 41 gives
            // U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The inverse of Decode, appending to `out`. U+20AC takes the three-byte branch and becomes E2 82
// AC.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Marks that belong to the glyph before them: joiners, presentation selectors, skin tones,
// keycaps and tag letters.
bool Attaches(char32_t cp) {
    // Render lets these inherit the face of the character before them, which keeps an emoji
    // sequence in a single run.
    return cp == 0x200D || cp == 0xFE0E || cp == 0xFE0F || cp == 0x20E3 ||
           (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F);
}

// Pictographs shown as colour emoji even where the text's face has a plain glyph for them.
bool PrefersEmoji(char32_t cp) {
    // Regional indicators (flag letters) and the main pictograph blocks. Older symbols such as
    // U+2764 lie outside both ranges and turn to emoji when U+FE0F follows or the text's face
    // lacks them.
    return (cp >= 0x1F1E6 && cp <= 0x1F1FF) || (cp >= 0x1F300 && cp <= 0x1FAFF);
}

// Area-averaged copy of an RGBA surface at another size, colour weighted by alpha.
SDL_Surface* Shrink(SDL_Surface* src, int w, int h, uint8_t alpha) {
    // RGBA32 puts the bytes in memory as R, G, B, A on either endianness, which the indexing by 0
    // to 3 below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!d) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // Source pixels per target pixel. From 109 to 16 columns kx is 6.8125, so target column 0
    // averages source columns 0 to 5 and column 1 averages 6 to 12. The max with start + 1 keeps
    // at least one source pixel per target when the picture is enlarged instead.
    const double kx = static_cast<double>(s->w) / w, ky = static_cast<double>(s->h) / h;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(d->pixels) + static_cast<ptrdiff_t>(y) * d->pitch;
        const int sy0 = static_cast<int>(y * ky),
                  sy1 = std::max(sy0 + 1, static_cast<int>((y + 1) * ky));
        for (int x = 0; x < w; ++x) {
            const int sx0 = static_cast<int>(x * kx);
            const int sx1 = std::max(sx0 + 1, static_cast<int>((x + 1) * kx));
            double acc[4] = {0, 0, 0, 0};
            int count = 0;
            for (int sy = sy0; sy < std::min(sy1, s->h); ++sy) {
                const uint8_t* sr =
                    static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(sy) * s->pitch;
                for (int sx = sx0; sx < std::min(sx1, s->w); ++sx, ++count) {
                    const uint8_t* p = sr + sx * 4;
                    // Weighting by alpha keeps the colour of clear pixels out of the average. One
                    // opaque red pixel among three clear ones stays full red, where a plain mean
                    // would darken it.
                    for (int c = 0; c < 3; ++c) acc[c] += p[c] * p[3];
                    acc[3] += p[3];
                }
            }
            uint8_t* o = row + x * 4;
            for (int c = 0; c < 3; ++c)
                o[c] =
                    acc[3] > 0 ? static_cast<uint8_t>(std::clamp(acc[c] / acc[3], 0.0, 255.0)) : 0;
            // Coverage is averaged over all the pixels in the box, clear ones included, then
            // scaled by the caller's alpha. The same one-in-four box gives 255 / 4, stored as 63
            // at full alpha.
            double a = count > 0 ? acc[3] / count * alpha / 255.0 : 0;
            o[3] = static_cast<uint8_t>(std::clamp(a, 0.0, 255.0));
        }
    }
    // Frees the converted copy; `src` remains the caller's to free.
    SDL_FreeSurface(s);
    return d;
}

}  // namespace

// TTF_CloseFont needs SDL_ttf still running, so the object has to go before TTF_Quit. Null entries
// stand for files that failed to open.
TextRaster::~TextRaster() {
    for (auto& [key, f] : _faces)
        if (f) TTF_CloseFont(f);
    if (_emoji) TTF_CloseFont(_emoji);
}

// Strips a known style suffix from the stem, merges that style into the request, then looks for a
// sibling with the combined suffix. Foo-Bold.ttf asked for italic looks for Foo-BoldOblique.ttf,
// then Foo-BoldItalic.ttf.
fs::path TextRaster::StyledFile(const fs::path& file, bool bold, bool italic, int& synthetic) {
    synthetic = 0;
    if (!bold && !italic) return file;
    std::string stem = file.stem().string();
    // A face that is already bold or slanted keeps that and may add the other.
    for (const char* suffix : {"-BoldOblique", "-BoldItalic", "-Bold", "-Oblique", "-Italic"}) {
        const std::string s = suffix;
        // The strict comparison leaves alone a stem that is nothing but a suffix, as stripping it
        // would leave no family name.
        if (stem.size() > s.size() && stem.compare(stem.size() - s.size(), s.size(), s) == 0) {
            bold = bold || s.find("Bold") != std::string::npos;
            italic = italic || s.find("Oblique") != std::string::npos ||
                     s.find("Italic") != std::string::npos;
            stem.resize(stem.size() - s.size());
            break;
        }
    }
    // Bold italic does not settle for a file with just one of the two styles.
    std::vector<std::string> names;
    if (bold && italic)
        names = {"-BoldOblique", "-BoldItalic"};
    else if (bold)
        names = {"-Bold"};
    else
        names = {"-Oblique", "-Italic"};
    for (const std::string& n : names) {
        fs::path candidate = file.parent_path() / (stem + n + file.extension().string());
        // With an error code, a path that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        if (fs::exists(candidate, ec)) return candidate;
    }
    synthetic = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    return file;
}

// The full message is the key, so the same failure on a later Render stays quiet while a different
// one is still logged.
void TextRaster::WarnOnce(const std::string& what) {
    if (_warned.insert(what).second) Debug::LogWarning("[Render] " + what);
}

// Size and style are state inside a TTF_Font, so each combination gets its own handle. The raster
// owns the handles; callers must not close them.
TTF_Font* TextRaster::Face(const fs::path& file, int pixels, int synthetic) {
    auto key = std::make_tuple(file.string(), pixels, synthetic);
    if (auto it = _faces.find(key); it != _faces.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.string().c_str(), pixels);
    if (f && synthetic) TTF_SetFontStyle(f, synthetic);
    if (!f) WarnOnce("cannot open the font " + file.string() + ": " + TTF_GetError());
    // A null is stored too, so a file that failed is not opened again on each call.
    _faces[key] = f;
    return f;
}

TTF_Font* TextRaster::Emoji() {
    if (_emojiTried) return _emoji;
    // Set before the attempt so that a failure is final. Null is a normal result: Render then
    // leaves every character to the text's face.
    _emojiTried = true;
    _emoji = TTF_OpenFont(kEmojiFontPath, kEmojiNativeSize);
    if (!_emoji)
        WarnOnce("cannot open the emoji font " + std::string(kEmojiFontPath) + ": " +
                 TTF_GetError() + "; emoji in texts show as boxes");
    return _emoji;
}

// Chooses faces, lays out lines, then measures and draws them. Null means that SDL_ttf, a font or
// the block surface could not be had; blank text still returns a surface.
SDL_Surface* TextRaster::Render(const std::string& utf8, const Style& style) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    const int pixels = std::clamp(style.pixels, 6, 400);
    int synthetic = 0;
    fs::path file = style.file.empty() ? fs::path(kDefaultFace) : style.file;
    fs::path styled = StyledFile(file, style.bold, style.italic, synthetic);
    TTF_Font* main = Face(styled, pixels, synthetic);
    // The default face is tried with its own style lookup, which also resets `synthetic`. The
    // comparison avoids repeating an open that has just failed.
    if (!main && styled != kDefaultFace) {
        styled = StyledFile(kDefaultFace, style.bold, style.italic, synthetic);
        main = Face(styled, pixels, synthetic);
    }
    if (!main) return nullptr;
    TTF_Font* emoji = Emoji();

    // Which face draws each character: 0 the text's, 1 the emoji font.
    const std::vector<char32_t> cps = Decode(utf8);
    // Runs parallel to `cps`, so a line span indexes both.
    std::vector<uint8_t> face(cps.size(), 0);
    for (size_t i = 0; i < cps.size(); ++i) {
        const char32_t cp = cps[i];
        if (cp == '\n' || cp == ' ') continue;
        // A mark at the very start has nothing to join and is judged like any other character.
        if (Attaches(cp) && i > 0) {
            face[i] = face[i - 1];
            continue;
        }
        // Decode's four-byte form can produce values above the Unicode limit; those stay with the
        // text's face.
        if (!emoji || cp > 0x10FFFF) continue;
        const bool wantsEmoji = PrefersEmoji(cp) || (i + 1 < cps.size() && cps[i + 1] == 0xFE0F);
        const bool inText = TTF_GlyphIsProvided32(main, static_cast<Uint32>(cp)) != 0;
        // The emoji font must really have the glyph. A character found in neither font stays with
        // the text's face.
        if ((wantsEmoji || !inText) && TTF_GlyphIsProvided32(emoji, static_cast<Uint32>(cp)))
            face[i] = 1;
    }
    const int lineHeight = TTF_FontHeight(main);
    const int emojiHeight = emoji ? std::max(1, TTF_FontHeight(emoji)) : 1;
    // Scales emoji to the text's line height: with a line of 22 and an emoji height of 110 the
    // factor is 0.2, so a run 136 wide takes 27 pixels.
    const float emojiScale = static_cast<float>(lineHeight) / static_cast<float>(emojiHeight);

    // Neighbouring characters of one face, encoded so that a single SDL_ttf call can measure or
    // draw them together.
    struct Run {
        std::string text;
        int face;
    };
    auto runsOf = [&](size_t a, size_t b) {
        std::vector<Run> runs;
        for (size_t i = a; i < b; ++i) {
            if (runs.empty() || runs.back().face != face[i]) runs.push_back({{}, face[i]});
            Encode(cps[i], runs.back().text);
        }
        return runs;
    };
    // Width in block pixels, after scaling for emoji. A run that cannot be measured counts as 0
    // and is skipped when drawing.
    auto runWidth = [&](const Run& r) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(r.face ? emoji : main, r.text.c_str(), &w, &h) != 0) return 0;
        return r.face ? static_cast<int>(std::lround(static_cast<float>(w) * emojiScale)) : w;
    };
    auto widthOf = [&](size_t a, size_t b) {
        int w = 0;
        for (const Run& r : runsOf(a, b)) w += runWidth(r);
        return w;
    };
    auto trimmed = [&](size_t a, size_t b) {
        while (b > a && cps[b - 1] == ' ') --b;
        return b;
    };

    // Lines as [begin, end) spans of characters, wrapped at spaces where a width is set.
    std::vector<std::pair<size_t, size_t>> lines;
    size_t paragraph = 0;
    // Goes one step past the last character so the final paragraph is closed without a newline:
    // "a\nb" gives [0,1) and [2,3). Empty text gives one empty line.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i < cps.size() && cps[i] != '\n') continue;
        size_t start = paragraph, end = i;
        paragraph = i + 1;
        if (style.wrapWidth <= 0) {
            lines.push_back({start, end});
            continue;
        }
        // `lastFit` is the end of the last word that fitted; while it equals `lineStart`, the line
        // has no word yet.
        size_t lineStart = start, lastFit = start;
        size_t j = start;
        while (j < end) {
            // Each step takes the spaces before a word together with the word, so gaps count
            // towards the width and `j` moves on by at least one character.
            size_t wordEnd = j;
            while (wordEnd < end && cps[wordEnd] == ' ') ++wordEnd;
            while (wordEnd < end && cps[wordEnd] != ' ') ++wordEnd;
            if (widthOf(lineStart, trimmed(lineStart, wordEnd)) <= style.wrapWidth) {
                lastFit = wordEnd;
                j = wordEnd;
                continue;
            }
            // The word that did not fit is measured again on the next line, without its leading
            // spaces. With 10-pixel characters and a width of 50, "aa bb cc" breaks into "aa bb"
            // and "cc".
            if (lastFit > lineStart) {
                lines.push_back({lineStart, trimmed(lineStart, lastFit)});
                lineStart = lastFit;
                while (lineStart < end && cps[lineStart] == ' ') ++lineStart;
                lastFit = j = lineStart;
                continue;
            }
            // A word wider than the line breaks between characters.
            size_t cut = lineStart + 1;
            while (cut < wordEnd && widthOf(lineStart, cut + 1) <= style.wrapWidth) ++cut;
            // `cut` starts one past `lineStart`, so even a character wider than the line is placed
            // and the loop advances. At 10 pixels each and a width of 35, "abcdefg" becomes "abc",
            // "def", "g".
            lines.push_back({lineStart, cut});
            lastFit = j = lineStart = cut;
        }
        // An empty paragraph still adds a line, which keeps blank lines visible. Nothing is added
        // when a cut already reached the paragraph's end.
        if (lineStart < end || lines.empty() || lineStart == start)
            lines.push_back({lineStart, trimmed(lineStart, end)});
    }

    // Tested before the clamp because clamp passes a NaN through, and rounding one has no defined
    // result.
    const float spacing =
        std::isfinite(style.lineSpacing) ? std::clamp(style.lineSpacing, 0.0f, 10.0f) : 1;
    const int advance = static_cast<int>(std::lround(TTF_FontLineSkip(main) * spacing));
    std::vector<int> widths;
    int blockWidth = 0;
    for (auto [a, b] : lines) {
        widths.push_back(widthOf(a, b));
        blockWidth = std::max(blockWidth, widths.back());
    }
    const int count = static_cast<int>(lines.size());
    // The last line needs just its glyph height: three lines of height 17 with an advance of 26
    // make 17 + 52 = 69.
    const int blockHeight = lineHeight + advance * std::max(0, count - 1);
    // Blank text still makes a (clear) picture, so it is drawn once rather than every frame.
    blockWidth = std::max(blockWidth, 1);
    if (blockHeight <= 0) return nullptr;
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, blockWidth, blockHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0);
    const SDL_Color color{style.color[0], style.color[1], style.color[2], style.color[3]};
    for (int l = 0; l < count; ++l) {
        auto [a, b] = lines[static_cast<size_t>(l)];
        // Any column other than 0 and 1 aligns right. Centring a 61-pixel line in a block of 100
        // starts it at 19.
        int x = style.column == 0   ? 0
                : style.column == 1 ? (blockWidth - widths[static_cast<size_t>(l)]) / 2
                                    : blockWidth - widths[static_cast<size_t>(l)];
        const int y = l * advance;
        for (const Run& r : runsOf(a, b)) {
            const int w = runWidth(r);
            if (w <= 0) continue;
            // Emoji are drawn opaque white and get just the style's alpha, in Shrink, so the text
            // colour does not tint them.
            SDL_Surface* drawn = r.face ? TTF_RenderUTF8_Blended(emoji, r.text.c_str(),
                                                                 SDL_Color{255, 255, 255, 255})
                                        : TTF_RenderUTF8_Blended(main, r.text.c_str(), color);
            if (drawn && r.face) {
                // The emoji font has one bitmap size: its run is scaled to the line.
                SDL_Surface* scaled = Shrink(drawn, w, lineHeight, color.a);
                SDL_FreeSurface(drawn);
                drawn = scaled;
            }
            if (!drawn) continue;
            // Copies colour and alpha as they are. Blending onto the clear block would multiply
            // the colour by alpha and darken the soft edges.
            SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, y, drawn->w, drawn->h};
            SDL_BlitSurface(drawn, nullptr, block, &at);
            SDL_FreeSurface(drawn);
            // Advances by the measured width, the same figure that wrapping and alignment used.
            x += w;
        }
    }
    return block;
}

}  // namespace engine
