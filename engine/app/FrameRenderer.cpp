#include "engine/app/FrameRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Font.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

SDL_Color ToSdl(const Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Engine screen points have their origin at the bottom-left; SDL's at the top-left.
SDL_FPoint ToSdlPoint(Vector2 p, int height) { return {p.x, static_cast<float>(height) - p.y}; }

}  // namespace

// Every picture of a frame reaches the renderer through these four.
void FrameRenderer::Geometry(SDL_Texture* tex, const SDL_Vertex* vertices, int count,
                             const int* indices, int indexCount) {
    SDL_RenderGeometry(_renderer, tex, vertices, count, indices, indexCount);
}

void FrameRenderer::Quad(SDL_Texture* tex, const SDL_FPoint c[4], SDL_Color color, float u0,
                         float u1, float v0, float v1) {
    SDL_Vertex v[4];
    const float us[4] = {u0, u0, u1, u1};
    const float vs[4] = {v1, v0, v0, v1};  // texture rows run top to bottom
    for (int i = 0; i < 4; ++i) v[i] = {c[i], color, {us[i], vs[i]}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    Geometry(tex, v, 4, idx, 6);
}

void FrameRenderer::Copy(SDL_Texture* tex, const SDL_FRect& dst) {
    SDL_RenderCopyF(_renderer, tex, nullptr, &dst);
}

void FrameRenderer::Clip(const SDL_Rect* rect) { SDL_RenderSetClipRect(_renderer, rect); }

FrameRenderer::FrameRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    if (!TTF_WasInit()) TTF_Init();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

FrameRenderer::~FrameRenderer() {
    for (auto& [id, t] : _textures) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : _texts) SDL_DestroyTexture(t.texture);
    for (auto& [size, f] : _fonts) TTF_CloseFont(f);
}

SDL_Texture* FrameRenderer::TextureFor(const Sprite* sprite) {
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) return nullptr;
    CachedTexture& entry = _textures[sprite->GetInstanceID()];
    if (entry.texture && entry.revision == sprite->revision()) return entry.texture;
    if (!entry.texture) {
        entry.texture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                              sprite->width(), sprite->height());
        if (!entry.texture) return nullptr;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    // Sprite pixels are RGBA bytes, top row first: the texture's own layout.
    SDL_UpdateTexture(entry.texture, nullptr, sprite->pixels().data(), sprite->width() * 4);
    entry.revision = sprite->revision();
    entry.sprite = const_cast<Sprite*>(sprite);
    return entry.texture;
}

_TTF_Font* FrameRenderer::FontOfSize(int pixels) {
    pixels = std::clamp(pixels, 6, 400);
    auto it = _fonts.find(pixels);
    if (it != _fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(kDefaultFont, pixels);
    if (!f) Debug::LogWarning("[Render] cannot open the text font: " + std::string(TTF_GetError()));
    _fonts[pixels] = f;
    return f;
}

void FrameRenderer::Draw(const World& world) {
    ++_frame;
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    Camera* cam = Camera::main();
    Color bg = cam ? cam->backgroundColor : Color(0, 0, 0, 1);
    SDL_Color c = ToSdl(bg);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(_renderer);

    if (cam) {
        for (const RenderItem& item : BuildRenderList(world)) {
            if (auto* s = dynamic_cast<const SpriteRenderer*>(item.renderer))
                DrawSprite(*s, *cam);
            else if (auto* l = dynamic_cast<const LineRenderer*>(item.renderer))
                DrawLine(*l, *cam);
            else if (auto* p = dynamic_cast<const ParticleSystem*>(item.renderer))
                DrawParticles(*p, *cam);
        }
    }
    // Camera canvases over the camera's content, overlays over everything; each by sorting order.
    std::vector<Canvas*> canvases = Canvas::SortingCanvases();
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        bool ao = a->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
        bool bo = b->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
        if (ao != bo) return !ao;
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    });
    for (Canvas* canvas : canvases) {
        if (canvas->isRootCanvas()) canvas->UpdatePlacement();
        DrawCanvas(*canvas);
    }
    DropStaleTexts();
}

void FrameRenderer::DrawSprite(const SpriteRenderer& r, const Camera& cam) {
    const Sprite* sprite = r.sprite.get();
    SDL_Texture* tex = TextureFor(sprite);
    if (!tex) return;
    Vector2 size = sprite->size();
    Vector2 pivot = sprite->pivot;
    float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    const Transform* t = r.transform();
    const Vector3 local[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    SDL_FPoint corners[4];
    for (int i = 0; i < 4; ++i) {
        Vector3 s = cam.WorldToScreenPoint(t->TransformPoint(local[i]));
        corners[i] = ToSdlPoint({s.x, s.y}, _height);
    }
    float u0 = r.flipX ? 1.0f : 0.0f, u1 = r.flipX ? 0.0f : 1.0f;
    float v0 = r.flipY ? 1.0f : 0.0f, v1 = r.flipY ? 0.0f : 1.0f;
    Quad(tex, corners, ToSdl(r.color()), u0, u1, v0, v1);
}

void FrameRenderer::DrawLine(const LineRenderer& r, const Camera& cam) {
    int n = r.positionCount();
    if (n < 2) return;
    std::vector<Vector3> world;
    for (int i = 0; i < n; ++i)
        world.push_back(r.useWorldSpace ? r.GetPosition(i)
                                        : r.transform()->TransformPoint(r.GetPosition(i)));
    if (r.loop) world.push_back(world.front());
    const float unitsPerPixel = 2 * cam.orthographicSize / static_cast<float>(std::max(1, _height));
    for (size_t i = 0; i + 1 < world.size(); ++i) {
        float k = static_cast<float>(i) / static_cast<float>(world.size() - 1);
        float width = Mathf::Lerp(r.startWidth, r.endWidth, k);
        Vector2 a = world[i], b = world[i + 1];
        Vector2 d = (b - a).normalized();
        Vector2 side(-d.y * width / 2, d.x * width / 2);
        const Vector2 w[4] = {a - side, a + side, b + side, b - side};
        SDL_FPoint c[4];
        for (int j = 0; j < 4; ++j) {
            Vector3 s = cam.WorldToScreenPoint(Vector3(w[j].x, w[j].y, 0));
            c[j] = ToSdlPoint({s.x, s.y}, _height);
        }
        Color col = Color::Lerp(r.startColor, r.endColor, k);
        Quad(nullptr, c, ToSdl(col), 0, 1, 0, 1);
        (void)unitsPerPixel;
    }
}

void FrameRenderer::DrawParticles(const ParticleSystem& p, const Camera& cam) {
    bool local = p.simulationSpace == ParticleSimulationSpace::Local;
    for (const Particle& q : p.particles()) {
        Vector3 w = local ? p.transform()->TransformPoint(q.position) : q.position;
        float h = q.size / 2;
        const Vector3 pts[4] = {{w.x - h, w.y - h, 0},
                                {w.x - h, w.y + h, 0},
                                {w.x + h, w.y + h, 0},
                                {w.x + h, w.y - h, 0}};
        SDL_FPoint c[4];
        for (int j = 0; j < 4; ++j) {
            Vector3 s = cam.WorldToScreenPoint(pts[j]);
            c[j] = ToSdlPoint({s.x, s.y}, _height);
        }
        Quad(nullptr, c, ToSdl(q.color), 0, 1, 0, 1);
    }
}

void FrameRenderer::DrawCanvas(const Canvas& canvas) {
    const Camera* cam = canvas.eventCamera();
    for (const Graphic* g : canvas.GraphicsInDrawOrder()) {
        // Masks clip to the nearest masking rectangle (enough for scroll views and windows).
        auto clips = Mask::ClipRects(g->gameObject());
        bool clipped = false;
        if (!clips.empty()) {
            Vector3 wc[4];
            clips.front()->GetWorldCorners(wc);
            Vector2 a = WorldToScreenPoint(cam, wc[0]), b = WorldToScreenPoint(cam, wc[2]);
            SDL_Rect rect{static_cast<int>(std::floor(std::min(a.x, b.x))),
                          static_cast<int>(std::floor(_height - std::max(a.y, b.y))),
                          static_cast<int>(std::ceil(std::fabs(b.x - a.x))),
                          static_cast<int>(std::ceil(std::fabs(b.y - a.y)))};
            Clip(&rect);
            clipped = true;
        }
        if (auto* image = dynamic_cast<const Image*>(g))
            DrawImage(*image, cam);
        else if (auto* text = dynamic_cast<const Text*>(g))
            DrawText(*text, cam);
        if (clipped) Clip(nullptr);
    }
}

void FrameRenderer::DrawImage(const Image& image, const Camera* cam) {
    const auto* rect = dynamic_cast<const RectTransform*>(image.transform());
    if (!rect) return;
    Rect r = image.drawnRect();
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    if (image.type == ImageType::Filled) {
        float f = image.fillAmount();
        // Radial fills are drawn as a vertical wipe: close enough for timers and bars.
        bool horizontal = image.fillMethod == FillMethod::Horizontal;
        bool fromEnd = image.fillOrigin != 0;
        if (horizontal) {
            if (fromEnd) {
                x0 = x1 - (x1 - x0) * f;
                u0 = 1 - f;
            } else {
                x1 = x0 + (x1 - x0) * f;
                u1 = f;
            }
        } else {
            if (fromEnd) {
                y0 = y1 - (y1 - y0) * f;
                v0 = 1 - f;
            } else {
                y1 = y0 + (y1 - y0) * f;
                v1 = f;
            }
        }
        if (f <= 0) return;
    }
    const Vector3 local[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    SDL_FPoint corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = ToSdlPoint(WorldToScreenPoint(cam, rect->TransformPoint(local[i])), _height);
    SDL_Texture* tex = TextureFor(image.sprite.get());
    Quad(tex, corners, ToSdl(image.drawColor()), u0, u1, v0, v1);
}

void FrameRenderer::DrawText(const Text& text, const Camera* cam) {
    if (text.text().empty()) return;
    const auto* rect = dynamic_cast<const RectTransform*>(text.transform());
    if (!rect) return;
    Rect r = rect->rect();
    Vector2 s0 = WorldToScreenPoint(cam, rect->TransformPoint({r.xMin(), r.yMin(), 0}));
    Vector2 s1 = WorldToScreenPoint(cam, rect->TransformPoint({r.xMax(), r.yMax(), 0}));
    float scale = r.width > 0 ? std::fabs(s1.x - s0.x) / r.width : 1.0f;
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    TTF_Font* font = FontOfSize(px);
    if (!font) return;
    SDL_Color col = ToSdl(text.drawColor());
    int wrap = std::max(1, static_cast<int>(std::fabs(s1.x - s0.x)));
    // Wrapped lines line up inside the block as the alignment says (left, centre or right).
    const int column = static_cast<int>(text.alignment) % 3;
    std::string key = std::to_string(px) + "|" + std::to_string(wrap) + "|" +
                      std::to_string(column) + "|" + std::to_string(col.r) + "," +
                      std::to_string(col.g) + "," + std::to_string(col.b) + "," +
                      std::to_string(col.a) + "|" + text.text();
    CachedText& entry = _texts[key];
    if (!entry.texture) {
        TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                    : TTF_WRAPPED_ALIGN_RIGHT);
        SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(font, text.text().c_str(), col,
                                                           static_cast<Uint32>(wrap));
        if (!surf) return;
        entry.texture = SDL_CreateTextureFromSurface(_renderer, surf);
        entry.w = surf->w;
        entry.h = surf->h;
        SDL_FreeSurface(surf);
        if (!entry.texture) return;
    }
    entry.lastFrame = _frame;
    // Place by alignment inside the rectangle's screen box.
    float left = std::min(s0.x, s1.x), right = std::max(s0.x, s1.x);
    float top = _height - std::max(s0.y, s1.y), bottom = _height - std::min(s0.y, s1.y);
    int a = static_cast<int>(text.alignment);
    float x = a % 3 == 0 ? left : a % 3 == 1 ? (left + right - entry.w) / 2 : right - entry.w;
    float y = a / 3 == 0 ? top : a / 3 == 1 ? (top + bottom - entry.h) / 2 : bottom - entry.h;
    SDL_FRect dst{x, y, static_cast<float>(entry.w), static_cast<float>(entry.h)};
    Copy(entry.texture, dst);
}

void FrameRenderer::DropStaleTexts() {
    // Texts that changed leave their old textures behind; drop those not drawn for a while.
    if (_frame % 120 != 0) return;
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastFrame > 120) {
            SDL_DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (!it->second.sprite) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

bool FrameRenderer::SavePng(const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surf) return false;
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, surf->pixels,
                                   surf->pitch) == 0 &&
              IMG_SavePNG(surf, path.c_str()) == 0;
    SDL_FreeSurface(surf);
    if (!ok) Debug::LogError("[Render] cannot write screenshot " + path + ": " + SDL_GetError());
    return ok;
}

}  // namespace engine
