/*
 * Turns SDL surfaces into the straight RGBA buffers that sprites hold. Both entry points go
 * through one conversion step and free their SDL surface straight after it. An image file becomes
 * a new sprite of the image's own size, while an emoji is rendered at the font's native size and
 * then shrunk or enlarged into a sprite the caller has already sized. The emoji font is opened on
 * first use and shared by later calls. Failures come back as a reason in `error`, not as a log
 * line.
 */
#include "engine/assets/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr int kEmojiNativeSize = 109;

struct EmojiFont {
    TTF_Font* font = nullptr;
    std::string error;
    // A failure leaves `font` null and keeps the reason, which RasterizeEmoji hands out on each
    // later call; opening is not tried again.
    EmojiFont() {
        // SDL_ttf may already have been started elsewhere, so it is initialised here only when it
        // is not running.
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            error = std::string("TTF_Init failed: ") + TTF_GetError();
            return;
        }
        font = TTF_OpenFont(kEmojiFontPath, kEmojiNativeSize);
        if (!font) error = std::string("cannot open the emoji font: ") + TTF_GetError();
    }
    ~EmojiFont() {
        if (font) TTF_CloseFont(font);
    }
};

EmojiFont& Emoji() {
    static EmojiFont f;
    return f;
}

// Copies an SDL surface into straight RGBA bytes, top row first.
bool SurfaceToRgba(SDL_Surface* src, std::vector<uint8_t>& out, int& w, int& h) {
    // RGBA32 means the bytes lie in R, G, B, A order on either endianness. The converted surface
    // is a new one freed below; `src` stays with the caller.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return false;
    w = s->w;
    h = s->h;
    out.resize(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(s);
    // Copied row by row because a surface's pitch can be wider than w * 4 bytes.
    for (int y = 0; y < h; ++y)
        std::copy_n(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(w) * 4, out.data() + static_cast<size_t>(y) * w * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

// Area-averaged scale of an RGBA image into the centre of `out`, keeping its aspect.
void ScaleInto(const std::vector<uint8_t>& src, int sw, int sh, Sprite& out) {
    const int dw = out.width(), dh = out.height();
    // The smaller ratio makes the whole picture fit: 200x100 into 64x64 gives scale 0.32, a 64x32
    // picture and 16 clear rows above and below.
    const double scale = std::min(double(dw) / sw, double(dh) / sh);
    const int fw = std::max(1, int(std::lround(sw * scale)));
    const int fh = std::max(1, int(std::lround(sh * scale)));
    const int ox = (dw - fw) / 2, oy = (dh - fh) / 2;
    std::vector<uint8_t>& px = out.mutablePixels();
    std::fill(px.begin(), px.end(), 0);
    for (int y = 0; y < fh; ++y) {
        // The span of source rows under this output row. At scale 0.32, row 0 covers 0 to 3.125,
        // so source rows 0 to 2 count fully and row 3 with weight 0.125.
        const double y0 = y / scale, y1 = (y + 1) / scale;
        for (int x = 0; x < fw; ++x) {
            const double x0 = x / scale, x1 = (x + 1) / scale;
            double acc[4] = {0, 0, 0, 0}, area = 0;
            for (int sy = int(y0); sy < std::min(sh, int(std::ceil(y1))); ++sy) {
                const double wy = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
                for (int sx = int(x0); sx < std::min(sw, int(std::ceil(x1))); ++sx) {
                    const double wx = std::min(x1, sx + 1.0) - std::max(x0, double(sx));
                    const uint8_t* p = &src[(static_cast<size_t>(sy) * sw + sx) * 4];
                    const double a = wx * wy * p[3];  // colour weighted by alpha
                    acc[0] += p[0] * a;
                    acc[1] += p[1] * a;
                    acc[2] += p[2] * a;
                    acc[3] += a;
                    area += wx * wy;
                }
            }
            uint8_t* d = &px[(static_cast<size_t>(oy + y) * dw + ox + x) * 4];
            // Dividing by the summed alpha undoes the weighting, so clear source pixels do not
            // darken the edges. With no alpha at all the colour stays at the cleared zero.
            if (acc[3] > 0)
                for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::clamp(acc[c] / acc[3], 0.0, 255.0));
            d[3] = area > 0 ? uint8_t(std::lround(std::clamp(acc[3] / area, 0.0, 255.0))) : 0;
        }
    }
}

}  // namespace

bool RasterizeEmoji(std::string_view utf8, Sprite& out, std::string& error) {
    EmojiFont& f = Emoji();
    if (!f.font) {
        error = f.error;
        return false;
    }
    // SDL_ttf wants a terminated C string, which a string_view does not promise.
    std::string text(utf8);
    SDL_Surface* glyph =
        TTF_RenderUTF8_Blended(f.font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyph) {
        error = std::string("cannot render the glyph: ") + TTF_GetError();
        return false;
    }
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    bool ok = SurfaceToRgba(glyph, rgba, w, h);
    SDL_FreeSurface(glyph);
    if (!ok || w == 0 || h == 0) {
        error = "the glyph surface could not be converted";
        return false;
    }
    // A rendering whose alpha is zero throughout counts as a missing glyph. `out` is written only
    // after this check, so a failed call leaves it untouched.
    bool any = false;
    for (size_t i = 3; i < rgba.size() && !any; i += 4) any = rgba[i] != 0;
    if (!any) {
        error = "the font has no glyph for it";
        return false;
    }
    ScaleInto(rgba, w, h, out);
    return true;
}

std::unique_ptr<Sprite> LoadImageFile(const std::filesystem::path& file, std::string name,
                                      std::string& error) {
    SDL_Surface* img = IMG_Load(file.string().c_str());
    if (!img) {
        error = std::string("cannot read image: ") + IMG_GetError();
        return nullptr;
    }
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    bool ok = SurfaceToRgba(img, rgba, w, h);
    SDL_FreeSurface(img);
    if (!ok) {
        error = "cannot convert the image to RGBA";
        return nullptr;
    }
    auto sprite = std::make_unique<Sprite>(std::move(name), w, h);
    // The converted buffer holds exactly w * h * 4 bytes, the size the sprite's pixel indexing
    // relies on.
    sprite->mutablePixels() = std::move(rgba);
    return sprite;
}

}  // namespace engine
