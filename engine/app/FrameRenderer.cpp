/*
 * Turns a world into a picture through SDL in two stages. Draw collects sprites, lines, particles
 * and canvases, sorts them and records them in _plan as commands with vertices, indices, clips and
 * mask groups. It then compares _plan with _last, the frame recorded before, and either leaves the
 * screen alone, repaints the box that changed or repaints everything through Replay, which reads
 * _last after the two are swapped. Textures of sprites and texts are cached across frames, and one
 * replaced while recording stays alive in _retired until recording ends. Masked sprites are
 * composed on the CPU during Replay.
 */
#include "engine/app/FrameRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/app/ImageGeometry.h"
#include "engine/app/TextRaster.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Font.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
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

// Clamps before scaling, because a float outside the range of Uint8 has no defined conversion. The
// added 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
SDL_Color ToSdl(const Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Engine screen points have their origin at the bottom-left; SDL's at the top-left.
SDL_FPoint ToSdlPoint(Vector2 p, int height) { return {p.x, static_cast<float>(height) - p.y}; }

// Screen corners of a pivoted sprite rectangle: bottom-left, top-left, top-right, bottom-right.
void SpriteCorners(const Transform& t, Vector2 size, Vector2 pivot, const Camera& cam, int height,
                   SDL_FPoint out[4]) {
    // The pivot is a fraction of the size and lands on the transform's origin. A 2 x 3 sprite with
    // pivot (0.5, 0) runs from x = -1 to 1 and from y = 0 to 3 before the transform applies.
    float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    const Vector3 local[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    for (int i = 0; i < 4; ++i) {
        Vector3 s = cam.WorldToScreenPoint(t.TransformPoint(local[i]));
        out[i] = ToSdlPoint({s.x, s.y}, height);
    }
}

float Length(SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A texture grows only past this factor, so small changes of size do not redraw it each frame.
constexpr float kRedrawGrowth = 1.25f;
// Longest side, in pixels, of a sprite redrawn by SharpTexture. Past it the texture is stretched
// instead.
constexpr int kLargestTexture = 2048;

}  // namespace

// Every picture of a frame reaches the renderer through these four.
// They write the frame down; Replay draws it.
void FrameRenderer::Geometry(SDL_Texture* tex, const SDL_Vertex* vertices, int count,
                             const int* indices, int indexCount) {
    // Empty input records nothing, so each Geometry command has at least one vertex. ChangedBox,
    // Replay and Compose rely on that when they take the address of a command's first vertex.
    if (!vertices || count <= 0) return;
    DrawCommand c;
    c.texture = tex;
    // Offsets are stored rather than pointers, since the shared arrays may move as they grow.
    // Index values stay relative to the command's own first vertex: Replay passes SDL a pointer to
    // that vertex, and ChangedBox can compare a command's indices without adjusting them.
    c.firstVertex = static_cast<int>(_plan.vertices.size());
    c.vertexCount = count;
    c.firstIndex = static_cast<int>(_plan.indices.size());
    c.indexCount = indices ? std::max(indexCount, 0) : 0;
    // The mask state is copied from the members that DrawSprite sets around its drawing, so
    // whatever is recorded in between is masked the same way.
    c.maskGroup = _maskGroup;
    c.insideMask = _insideMask;
    _plan.vertices.insert(_plan.vertices.end(), vertices, vertices + count);
    if (indices) _plan.indices.insert(_plan.indices.end(), indices, indices + c.indexCount);
    _plan.commands.push_back(c);
}

void FrameRenderer::Quad(SDL_Texture* tex, const SDL_FPoint c[4], SDL_Color color, float u0,
                         float u1, float v0, float v1) {
    // This may swap the texture for a larger one. The coordinates below need no change, because
    // they are fractions of the texture and not pixels. Flipped quads pass negative spans, which
    // SharpTexture takes by their size.
    tex = SharpTexture(tex, c, u1 - u0, v1 - v0);
    SDL_Vertex v[4];
    const float us[4] = {u0, u0, u1, u1};
    const float vs[4] = {v1, v0, v0, v1};  // texture rows run top to bottom
    for (int i = 0; i < 4; ++i) v[i] = {c[i], color, {us[i], vs[i]}};
    // Two triangles sharing the diagonal from corner 0 to corner 2. CopyUpright recognises exactly
    // this index order; another order would still draw, but through the slower triangle path.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    Geometry(tex, v, 4, idx, 6);
}

// Records a whole texture stretched over dst. It takes no mask, and DrawText uses it for finished
// text pictures.
void FrameRenderer::Copy(SDL_Texture* tex, const SDL_FRect& dst) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Copy;
    c.texture = tex;
    c.box[0] = dst.x, c.box[1] = dst.y, c.box[2] = dst.w, c.box[3] = dst.h;
    _plan.commands.push_back(c);
}

// Clips do not nest: a new one replaces the last, and null removes it. Recorded clips are part of
// the command list, so a clip that moves makes ChangedBox ask for a whole repaint.
void FrameRenderer::Clip(const SDL_Rect* rect) {
    DrawCommand c;
    c.kind = rect ? DrawCommand::Kind::Clip : DrawCommand::Kind::Unclip;
    if (rect)
        c.box[0] = static_cast<float>(rect->x), c.box[1] = static_cast<float>(rect->y),
        c.box[2] = static_cast<float>(rect->w), c.box[3] = static_cast<float>(rect->h);
    _plan.commands.push_back(c);
}

// The renderer belongs to the caller and has to outlive this object, whose destructor still frees
// textures made with it. The blend mode set here is what lets a plain colour fill with alpha, as
// CopyUpright draws it, show what lies below.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    if (!TTF_WasInit()) TTF_Init();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // A software renderer draws into one surface that keeps its picture after a present, so a
    // frame may redraw only what changed; a graphics card's back buffer is lost each present.
    SDL_RendererInfo info;
    // If the renderer cannot be queried this stays false, and each changed frame is then painted
    // whole, which works for both kinds of renderer.
    _keepsPicture =
        SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// _retired needs no loop of its own, as Draw empties it before it returns.
FrameRenderer::~FrameRenderer() {
    for (auto& [id, t] : _textures) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : _texts) SDL_DestroyTexture(t.texture);
    for (Composed& c : _composed) SDL_DestroyTexture(c.texture);
}

// Returns the cached texture while the sprite's revision matches, otherwise uploads the pixels
// again. The result may be larger than the sprite, when SharpTexture has put a redrawn one in the
// entry. Null means there is no usable sprite or SDL gave no texture; DrawSprite then skips the
// sprite, while images and particles draw in plain colour.
SDL_Texture* FrameRenderer::TextureFor(const Sprite* sprite) {
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) return nullptr;
    CachedTexture& entry = _textures[sprite->GetInstanceID()];
    if (entry.texture && entry.revision == sprite->revision()) return entry.texture;
    // New pixels may go into the same texture, so the recorded commands can look unchanged
    // although the picture is not. The flag makes Draw repaint the whole frame regardless of the
    // comparison.
    _uploaded = true;
    // A texture enlarged by SharpTexture also fails this size test, so edited pixels go into a
    // texture of the sprite's own size. The pitch of width * 4 below depends on that.
    if (entry.texture && (entry.width != sprite->width() || entry.height != sprite->height())) {
        // Written-to pixels replace a redrawn large texture.
        _spriteOfTexture.erase(entry.texture);
        // Destruction waits until recording is over. Freed at once, the address could come back
        // for a new texture while tables keyed by texture address still hold the old one.
        _retired.push_back(entry.texture);
        entry.texture = nullptr;
        entry.redrawn.clear();
    }
    if (!entry.texture) {
        entry.texture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                              sprite->width(), sprite->height());
        if (!entry.texture) return nullptr;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.width = sprite->width();
        entry.height = sprite->height();
        // The way back from a texture to its sprite. SharpTexture and Compose receive only the
        // texture and use this to find the cache entry; it must follow each change of
        // entry.texture.
        _spriteOfTexture[entry.texture] = sprite->GetInstanceID();
    }
    // Sprite pixels are RGBA bytes, top row first: the texture's own layout.
    SDL_UpdateTexture(entry.texture, nullptr, sprite->pixels().data(), sprite->width() * 4);
    entry.revision = sprite->revision();
    entry.sprite = const_cast<Sprite*>(sprite);
    return entry.texture;
}

// Records the frame, then decides how much of it to paint. Returns false when the picture equals
// the last one and nothing was painted, true after a repaint.
bool FrameRenderer::Draw(const World& world) {
    ++_frame;
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    _plan.width = _width;
    _plan.height = _height;
    // clear() keeps the capacity, and the two plans trade places each frame, so a steady scene
    // records without new allocations for these lists. _groupMembers is cleared together with
    // maskGroups because both use the same group numbers.
    _plan.commands.clear();
    _plan.vertices.clear();
    _plan.indices.clear();
    _plan.maskGroups.clear();
    _groupMembers.clear();
    _masks.clear();
    // Replacements hold for one recording only: the old textures are destroyed at its end, and a
    // later texture may get the same address.
    _replaced.clear();
    _uploaded = false;
    Camera* cam = Camera::main();
    Color bg = cam ? cam->backgroundColor : Color(0, 0, 0, 1);
    SDL_Color c = ToSdl(bg);
    _plan.clear[0] = c.r, _plan.clear[1] = c.g, _plan.clear[2] = c.b, _plan.clear[3] = 255;

    // Camera content and the canvases seen through a camera share one order; overlays go on top.
    struct Entry {
        SortKey key;
        int index;  // hierarchy order among renderers or among canvases
        const Renderer* renderer;
        Canvas* canvas;
    };
    std::vector<Entry> entries;
    if (cam) {
        // Has to come before the entries are drawn, since MaskGroupFor looks up masks in the list
        // built here. The screen height read above is needed for the corners.
        CollectMasks(world, *cam);
        for (const RenderItem& item : BuildRenderList(world, cam->cullingMask, cam)) {
            // Particles inside a canvas draw with that canvas, in its order.
            if (item.renderer->renderKind() == RenderKind::Particles &&
                Canvas::Of(item.renderer->gameObject()))
                continue;
            entries.push_back({item.key(), item.hierarchyIndex, item.renderer, nullptr});
        }
    }
    std::vector<Canvas*> overlays;
    std::vector<Canvas*> canvases = Canvas::SortingCanvases();
    for (int i = 0; i < static_cast<int>(canvases.size()); ++i) {
        Canvas* canvas = canvases[static_cast<size_t>(i)];
        // Placement comes first because the canvas's position is read just below for its distance,
        // and its objects are drawn from it later.
        if (canvas->isRootCanvas()) canvas->UpdatePlacement();
        const Camera* seenBy = canvas->eventCamera();
        // A canvas without a camera has no depth to sort by, so it is treated as an overlay and
        // drawn last. This also draws canvases when there is no main camera at all.
        if (canvas->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay || !seenBy) {
            overlays.push_back(canvas);
            continue;
        }
        const Transform* ct = seenBy->transform();
        // Depth along the camera's forward direction, not straight-line distance: a canvas 3 to
        // the side and 10 ahead counts as 10.
        float distance =
            Vector3::Dot(canvas->transform()->position() - ct->position(), ct->forward());
        entries.push_back(
            {{SortingLayers::OrderOf(canvas->sortingLayerID), canvas->sortingOrder, distance},
             i,
             nullptr,
             canvas});
    }
    // Compares the draw-order key first, then kind, then hierarchy index. The kind test has to
    // precede the index, because renderers and canvases are numbered separately and their indices
    // say nothing about each other.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        int order = CompareDrawOrder(a.key, b.key);
        if (order != 0) return order < 0;
        // On a tie the canvas lies in front, as the ray cast has it.
        if ((a.canvas != nullptr) != (b.canvas != nullptr)) return b.canvas != nullptr;
        return a.index < b.index;
    });
    // The main camera is dereferenced only for renderer entries, and those were added only if it
    // exists. Canvases use a camera of their own.
    for (const Entry& e : entries) {
        if (e.canvas)
            DrawCanvas(*e.canvas);
        else if (auto* s = dynamic_cast<const SpriteRenderer*>(e.renderer))
            DrawSprite(*s, *cam);
        else if (auto* l = dynamic_cast<const LineRenderer*>(e.renderer))
            DrawLine(*l, *cam);
        else if (auto* p = dynamic_cast<const ParticleSystem*>(e.renderer))
            DrawParticles(*p, cam);
    }
    // A stable sort, so overlays of equal order keep the sequence that SortingCanvases gave them.
    std::stable_sort(overlays.begin(), overlays.end(), [](const Canvas* a, const Canvas* b) {
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    });
    for (Canvas* canvas : overlays) DrawCanvas(*canvas);
    // Cleanup follows recording: texts drawn in this frame already carry its number and cannot be
    // dropped. Textures in _retired are no longer named by _plan, as SharpTexture rewrote the
    // commands that used them.
    DropStaleTexts();
    for (SDL_Texture* t : _retired) SDL_DestroyTexture(t);
    _retired.clear();

    // A new or rewritten texture makes a comparison by texture address worthless, so neither the
    // skip nor the partial repaint is allowed then.
    const bool forced = _invalid || _uploaded;
    if (!forced && SamePicture(_plan, _last)) {
        std::swap(_plan, _last);
        return false;
    }
    SDL_Rect dirty;
    const bool partial = !forced && _keepsPicture && ChangedBox(_plan, _last, &dirty);
    // Replay reads _last, so the swap must come first; ChangedBox needs the old plan and therefore
    // runs before it. Both outcomes swap, which leaves the newest frame in _last for the next
    // comparison and for SavePng.
    std::swap(_plan, _last);
    _invalid = false;
    Replay(true, partial ? &dirty : nullptr);
    return true;
}

namespace {

// The screen box a command draws into, from its corners or its destination; empty for clips.
SDL_FRect CommandBox(const SDL_Vertex* vertices, const float* box, bool isCopy, int count) {
    if (isCopy) return {box[0], box[1], box[2], box[3]};
    if (count <= 0) return {0, 0, 0, 0};
    // The smallest upright box around the vertices. A turned quad gets a box larger than itself,
    // which costs some repainting but misses nothing.
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Widens box, held as two corners, to take in r. A box whose right edge is less than its left is
// empty and takes r as it is; a union with it would wrongly stretch to the starting values.
// Rectangles without area are ignored.
void Grow(float box[4], const SDL_FRect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (box[2] < box[0]) {
        box[0] = r.x, box[1] = r.y, box[2] = r.x + r.w, box[3] = r.y + r.h;
        return;
    }
    box[0] = std::min(box[0], r.x), box[1] = std::min(box[1], r.y);
    box[2] = std::max(box[2], r.x + r.w), box[3] = std::max(box[3], r.y + r.h);
}

}  // namespace

// Where `now` differs from `before` when both have the same commands in the same order and
// only some of them moved or changed colour: the union of their old and new boxes. False when
// the whole screen is to be drawn (a different list, new clips or masks, or most of the screen).
bool FrameRenderer::ChangedBox(const FramePlan& now, const FramePlan& before, SDL_Rect* out) {
    if (now.width != before.width || now.height != before.height ||
        std::memcmp(now.clear, before.clear, 4) != 0 ||
        now.commands.size() != before.commands.size() ||
        now.maskGroups.size() != before.maskGroups.size())
        return false;
    // Starts as an empty box in the form Grow expects: right edge 0 lies left of 1.
    float box[4] = {1, 1, 0, 0};  // x0, y0, x1, y1; empty while x1 < x0
    for (size_t i = 0; i < now.commands.size(); ++i) {
        const DrawCommand &x = now.commands[i], &y = before.commands[i];
        if (x.kind != y.kind || x.maskGroup != y.maskGroup || x.insideMask != y.insideMask)
            return false;
        if (x.kind == DrawCommand::Kind::Clip || x.kind == DrawCommand::Kind::Unclip) {
            if (std::memcmp(x.box, y.box, sizeof x.box) != 0) return false;
            continue;
        }
        const bool isCopy = x.kind == DrawCommand::Kind::Copy;
        // Each plan is read at its own offset. A command is thus still found equal when an earlier
        // one gained or lost vertices and shifted everything after it.
        const SDL_Vertex* xv = isCopy ? nullptr : &now.vertices[static_cast<size_t>(x.firstVertex)];
        const SDL_Vertex* yv =
            isCopy ? nullptr : &before.vertices[static_cast<size_t>(y.firstVertex)];
        bool same = x.texture == y.texture && std::memcmp(x.box, y.box, sizeof x.box) == 0 &&
                    x.vertexCount == y.vertexCount && x.indexCount == y.indexCount;
        if (same && !isCopy)
            same =
                std::memcmp(xv, yv, sizeof(SDL_Vertex) * static_cast<size_t>(x.vertexCount)) == 0 &&
                std::equal(now.indices.begin() + x.firstIndex,
                           now.indices.begin() + x.firstIndex + x.indexCount,
                           before.indices.begin() + y.firstIndex);
        if (same) continue;
        // A masked picture changes with its masks, which must then be the same ones.
        if (x.maskGroup >= 0) return false;
        // Both boxes are needed: the old one to remove the picture from where it was, the new one
        // to show it where it is. A quad moved from x 10..20 to 15..25 dirties 10..25.
        Grow(box, CommandBox(xv, x.box, isCopy, x.vertexCount));
        Grow(box, CommandBox(yv, y.box, isCopy, y.vertexCount));
    }
    // A mask may move while the sprites it cuts stay put, which the loop above cannot see. Such a
    // frame is painted whole.
    for (size_t g = 0; g < now.maskGroups.size(); ++g)
        if (!SameStamps(now.maskGroups[g], before.maskGroups[g])) return false;
    if (box[2] < box[0]) {  // only commands that draw nothing changed
        *out = {0, 0, 0, 0};
        return true;
    }
    // A pixel of room for edges that blend into their neighbours.
    const int x0 = std::max(0, static_cast<int>(std::floor(box[0])) - 2);
    // Rounds outwards, adds the margin and stays on screen: edges at 10.3 and 20.6 become 8 and
    // 23.
    const int y0 = std::max(0, static_cast<int>(std::floor(box[1])) - 2);
    const int x1 = std::min(now.width, static_cast<int>(std::ceil(box[2])) + 2);
    const int y1 = std::min(now.height, static_cast<int>(std::ceil(box[3])) + 2);
    if (x1 <= x0 || y1 <= y0) {
        *out = {0, 0, 0, 0};
        return true;
    }
    const long area = static_cast<long>(x1 - x0) * (y1 - y0);
    // Above half the screen a whole repaint is chosen. On 540 x 960 = 518400 pixels, that is a box
    // of more than 259200.
    if (area * 2 > static_cast<long>(now.width) * now.height) return false;
    *out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void FrameRenderer::DrawSprite(const SpriteRenderer& r, const Camera& cam) {
    const Sprite* sprite = r.sprite.get();
    SDL_Texture* tex = TextureFor(sprite);
    if (!tex) return;
    // Group -1 means unmasked. A sprite shown only outside masks keeps it when no mask covers it,
    // and so is drawn whole.
    int group = -1;
    if (r.maskInteraction != SpriteMaskInteraction::None) {
        group = MaskGroupFor(r);
        // With no mask over it, a sprite shown only inside masks is not shown at all.
        if (group < 0 && r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask) return;
    }
    _maskGroup = group;
    _insideMask = r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    if (r.drawMode == SpriteDrawMode::Simple) {
        SDL_FPoint corners[4];
        SpriteCorners(*r.transform(), sprite->size(), sprite->pivot, cam, _height, corners);
        float u0 = r.flipX ? 1.0f : 0.0f, u1 = r.flipX ? 0.0f : 1.0f;
        // Swapping the ends of the texture range mirrors the picture while the corners stay, so a
        // flipped sprite covers the same place.
        float v0 = r.flipY ? 1.0f : 0.0f, v1 = r.flipY ? 0.0f : 1.0f;
        Quad(tex, corners, ToSdl(r.color()), u0, u1, v0, v1);
    } else {
        DrawSizedSprite(r, tex, cam);
    }
    // Geometry copies this into each command, so without the reset the next line, particle or
    // canvas would be cut by this sprite's masks.
    _maskGroup = -1;
}

// A sliced or tiled sprite over its `size`, around the sprite's pivot, in world units.
void FrameRenderer::DrawSizedSprite(const SpriteRenderer& r, SDL_Texture* tex, const Camera& cam) {
    const Sprite& sprite = *r.sprite;
    const Vector2 size = r.drawnSize();
    const Rect box(-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y);
    // Falls back to 100 pixels per unit, which avoids a division by zero in the border scale.
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
    ImageMesh mesh;
    const Vector4 b = sprite.border;
    if (r.drawMode == SpriteDrawMode::Tiled) {
        mesh = TiledImageMesh(box, sprite.size());
    } else if (b.x + b.y + b.z + b.w > 0) {
        const float w = static_cast<float>(sprite.width()), h = static_cast<float>(sprite.height());
        // The border goes in twice, in world units for the corners' size and as fractions of the
        // texture for what they show. At 100 pixels per unit, a 20-pixel border on an
        // 80-pixel-wide sprite is 0.2 units and 0.25 of the texture.
        mesh = SlicedImageMesh(box, b * (1 / ppu), {b.x / w, b.y / h, b.z / w, b.w / h});
    } else {
        mesh = SimpleImageMesh(box);
    }
    if (mesh.indices.empty()) return;
    const SDL_Color color = ToSdl(r.color());
    std::vector<SDL_Vertex> v(mesh.vertices.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const ImageVertex& iv = mesh.vertices[i];
        // Flips mirror the picture within its box, as a simple sprite's do.
        Vector2 p = iv.position;
        // Reflects around the middle of the box, not around the pivot. In a box from -1 to 3, x =
        // 0 goes to -1 + 3 - 0 = 2, and the box keeps its edges. Texture coordinates stay with
        // their vertices, so the picture turns with them.
        if (r.flipX) p.x = box.xMin() + box.xMax() - p.x;
        if (r.flipY) p.y = box.yMin() + box.yMax() - p.y;
        Vector3 sp = cam.WorldToScreenPoint(r.transform()->TransformPoint({p.x, p.y, 0}));
        v[i] = {ToSdlPoint({sp.x, sp.y}, _height), color, {iv.uv.x, 1 - iv.uv.y}};
    }
    Geometry(tex, v.data(), static_cast<int>(v.size()), mesh.indices.data(),
             static_cast<int>(mesh.indices.size()));
}

// Strokes the line into triangles whose vertices carry their own colours. The positions go to the
// camera without the line's transform, so they count as world positions, on the plane z = 0.
// Without a texture SDL draws the vertex colours alone.
void FrameRenderer::DrawLine(const LineRenderer& r, const Camera& cam) {
    if (r.positionCount() < 2) return;
    const LineMesh mesh = StrokeLine(r);
    if (mesh.indices.empty()) return;
    std::vector<SDL_Vertex> v(mesh.vertices.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const LineMesh::Vertex& lv = mesh.vertices[i];
        Vector3 s = cam.WorldToScreenPoint(Vector3(lv.position.x, lv.position.y, 0));
        v[i] = {ToSdlPoint({s.x, s.y}, _height), ToSdl(lv.color), {0, 0}};
    }
    Geometry(nullptr, v.data(), static_cast<int>(v.size()), mesh.indices.data(),
             static_cast<int>(mesh.indices.size()));
}

// Draws each particle as a square around its position, built in the x-y plane before projection.
// cam may be null when a canvas without a camera asks. A system without a sprite gives plain
// squares.
void FrameRenderer::DrawParticles(const ParticleSystem& p, const Camera* cam) {
    SDL_Texture* tex = p.sprite ? TextureFor(p.sprite.get()) : nullptr;
    const Transform& t = *p.transform();
    // Simulated locally, a particle's size and motion follow the system's scale (a system in a
    // canvas counts in canvas units); in world space both are world units.
    const bool local = p.simulationSpace == ParticleSimulationSpace::Local;
    for (const Particle& q : p.particles()) {
        const float h = q.size / 2;
        const Vector3 at = q.position;
        const Vector3 pts[4] = {{at.x - h, at.y - h, at.z},
                                {at.x - h, at.y + h, at.z},
                                {at.x + h, at.y + h, at.z},
                                {at.x + h, at.y - h, at.z}};
        SDL_FPoint c[4];
        for (int j = 0; j < 4; ++j) {
            const Vector3 w = local ? t.TransformPoint(pts[j]) : pts[j];
            c[j] = ToSdlPoint(WorldToScreenPoint(cam, w), _height);
        }
        // tex was fetched once for all particles. If a large particle makes SharpTexture replace
        // it, the following ones still pass the old pointer, and the lookup in _replaced leads
        // them to the new texture.
        Quad(tex, c, ToSdl(q.color), 0, 1, 0, 1);
    }
}

// Draws the canvas's objects in the order it gives: for each object the graphics first, then its
// particle systems on top, all within one clip. The clip is recorded per object and removed after
// it, so it cannot reach the next one. The camera may be null for overlays and is passed on as it
// is.
void FrameRenderer::DrawCanvas(const Canvas& canvas) {
    const Camera* cam = canvas.eventCamera();
    for (GameObject* go : canvas.ObjectsInDrawOrder()) {
        const auto graphics = go->GetComponents<Graphic>();
        const auto systems = go->GetComponents<ParticleSystem>();
        if (graphics.empty() && systems.empty()) continue;
        // Masks clip to the nearest masking rectangle (enough for scroll views and windows).
        auto clips = Mask::ClipRects(go);
        bool clipped = false;
        if (!clips.empty()) {
            Vector3 wc[4];
            clips.front()->GetWorldCorners(wc);
            Vector2 a = WorldToScreenPoint(cam, wc[0]), b = WorldToScreenPoint(cam, wc[2]);
            // Taking minimum and maximum keeps the size positive whichever corner lies left or
            // higher. SDL wants the top edge: on a screen 1920 high, corners at y = 100 and 500
            // give a top of 1420 and a height of 400.
            SDL_Rect rect{static_cast<int>(std::floor(std::min(a.x, b.x))),
                          static_cast<int>(std::floor(_height - std::max(a.y, b.y))),
                          static_cast<int>(std::ceil(std::fabs(b.x - a.x))),
                          static_cast<int>(std::ceil(std::fabs(b.y - a.y)))};
            Clip(&rect);
            clipped = true;
        }
        for (const Graphic* g : graphics) {
            if (!g->isActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(g))
                DrawImage(*image, cam);
            else if (auto* text = dynamic_cast<const Text*>(g))
                DrawText(*text, cam);
        }
        for (const ParticleSystem* p : systems)
            if (p->enabled() && p->HasContent()) DrawParticles(*p, cam);
        if (clipped) Clip(nullptr);
    }
}

// Builds a mesh in the rectangle's own units by image type, projects it and records it as one
// command. An image without a sprite still draws, as a plain colour over its rectangle, because a
// null texture leaves only the vertex colour.
void FrameRenderer::DrawImage(const Image& image, const Camera* cam) {
    const auto* rect = dynamic_cast<const RectTransform*>(image.transform());
    if (!rect) return;
    const Sprite* sprite = image.sprite.get();
    // Sprite pixels in rectangle units, as the native size has them.
    const Canvas* canvas = image.canvas();
    // Size of one sprite pixel in rectangle units. With 100 reference pixels per unit and a sprite
    // of 50, a pixel is 2 units wide, so a border of 10 pixels takes 20. Images without a sprite
    // or a valid density use 1.
    const float unit = sprite && sprite->pixelsPerUnit > 0
                           ? (canvas ? canvas->referencePixelsPerUnit : 100) / sprite->pixelsPerUnit
                           : 1;
    ImageMesh mesh;
    switch (image.type) {
        case ImageType::Filled:
            mesh = FilledImageMesh(image.drawnRect(), image.fillMethod, image.fillOrigin,
                                   image.fillClockwise, image.fillAmount());
            break;
        case ImageType::Sliced: {
            const Vector4 b = sprite ? sprite->border : Vector4();
            // Without a border there is nothing to slice, so the image is stretched like a simple
            // one. A null sprite gets a zero border and ends up here too, which keeps the
            // divisions above away from it.
            if (b.x + b.y + b.z + b.w > 0) {
                const float w = static_cast<float>(sprite->width());
                const float h = static_cast<float>(sprite->height());
                mesh =
                    SlicedImageMesh(rect->rect(), b * unit, {b.x / w, b.y / h, b.z / w, b.w / h});
            } else {
                mesh = SimpleImageMesh(rect->rect());
            }
            break;
        }
        case ImageType::Tiled:
            mesh = sprite ? TiledImageMesh(rect->rect(),
                                           Vector2(static_cast<float>(sprite->width()),
                                                   static_cast<float>(sprite->height())) *
                                               unit)
                          : SimpleImageMesh(rect->rect());
            break;
        default:
            mesh = SimpleImageMesh(image.drawnRect());
            break;
    }
    if (mesh.indices.empty()) return;
    SDL_Texture* tex = TextureFor(sprite);
    const SDL_Color color = ToSdl(image.drawColor());
    std::vector<SDL_Vertex> v(mesh.vertices.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const ImageVertex& iv = mesh.vertices[i];
        Vector2 s =
            WorldToScreenPoint(cam, rect->TransformPoint({iv.position.x, iv.position.y, 0}));
        // Texture rows run top to bottom.
        v[i] = {ToSdlPoint(s, _height), color, {iv.uv.x, 1 - iv.uv.y}};
    }
    // Sliced images are left out: corners, edges and middle stretch by different amounts, so there
    // is no single size that the whole picture would have on screen.
    if (tex && image.type != ImageType::Sliced) {
        // A redrawable sprite is redrawn for the size one whole picture (or tile) spans.
        ImageMesh simple;
        const ImageMesh& whole =
            image.type == ImageType::Tiled ? mesh : (simple = SimpleImageMesh(image.drawnRect()));
        SDL_FPoint c[4];
        // Relies on the mesh starting with a full quad in Quad's corner order. For a tiled image
        // that is its first tile; if this tile is cut to du = 0.5, SharpTexture doubles the
        // measured width to get the whole picture's.
        for (int i = 0; i < 4; ++i) {
            Vector2 p = whole.vertices[static_cast<size_t>(i)].position;
            c[i] =
                ToSdlPoint(WorldToScreenPoint(cam, rect->TransformPoint({p.x, p.y, 0})), _height);
        }
        const float du = whole.vertices[2].uv.x - whole.vertices[0].uv.x;
        const float dv = whole.vertices[2].uv.y - whole.vertices[0].uv.y;
        // The vertices were filled in with fractions of the texture, so switching to a larger
        // texture here leaves them valid.
        if (du > 0 && dv > 0) tex = SharpTexture(tex, c, du, dv);
    }
    Geometry(tex, v.data(), static_cast<int>(v.size()), mesh.indices.data(),
             static_cast<int>(mesh.indices.size()));
}

// Renders the text to a texture at its final pixel size, caches it under a key of whatever affects
// its look, and places it unscaled. Rotation is not applied: only the screen positions of two
// opposite corners of the rectangle are used.
void FrameRenderer::DrawText(const Text& text, const Camera* cam) {
    if (text.text().empty()) return;
    const auto* rect = dynamic_cast<const RectTransform*>(text.transform());
    if (!rect) return;
    Rect r = rect->rect();
    Vector2 s0 = WorldToScreenPoint(cam, rect->TransformPoint({r.xMin(), r.yMin(), 0}));
    Vector2 s1 = WorldToScreenPoint(cam, rect->TransformPoint({r.xMax(), r.yMax(), 0}));
    // Font units to screen pixels, measured along the width. A rectangle 300 wide that spans 450
    // pixels gives 1.5, so font size 40 is rendered at 60 pixels. This keeps glyphs sharp where
    // stretching a texture would blur them.
    float scale = r.width > 0 ? std::fabs(s1.x - s0.x) / r.width : 1.0f;
    TextRaster::Style style;
    style.pixels =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    if (!text.font.empty())
        if (const Font* f = AssetDatabase::Instance().GetFont(text.font)) style.file = f->file;
    style.bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
    style.italic =
        text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic;
    SDL_Color col = ToSdl(text.drawColor());
    // A fully faded text draws nothing (the font library would take alpha 0 for opaque).
    if (col.a == 0) return;
    style.color[0] = col.r, style.color[1] = col.g, style.color[2] = col.b, style.color[3] = col.a;
    float span = std::fabs(s1.x - s0.x);
    // Written as a negation so that a NaN span, which fails each comparison, takes the cap too.
    if (!(span < 1e6f)) span = 1e6f;  // a broken transform still leaves a width to wrap at
    int wrap = std::max(1, static_cast<int>(span));
    style.wrapWidth = text.horizontalOverflow == HorizontalWrapMode::Wrap ? wrap : 0;
    // Wrapped lines line up inside the block as the alignment says (left, centre or right).
    style.column = static_cast<int>(text.alignment) % 3;
    style.lineSpacing = text.lineSpacing;
    // Anything that changes the rendered pixels belongs in this key; a style value left out would
    // make two different looks share a texture. Position is not part of it, so a moving text
    // reuses its texture. The text comes last, as it may contain the separator itself.
    std::string key = std::to_string(style.pixels) + "|" + std::to_string(style.wrapWidth) + "|" +
                      std::to_string(style.column) + "|" + std::to_string(col.r) + "," +
                      std::to_string(col.g) + "," + std::to_string(col.b) + "," +
                      std::to_string(col.a) + "|" + style.file.string() + "|" +
                      std::to_string(static_cast<int>(text.fontStyle)) + "|" +
                      std::to_string(style.lineSpacing) + "|" + text.text();
    CachedText& entry = _texts[key];
    // A failed render leaves an entry without a texture, so the next frame tries again.
    if (!entry.texture) {
        if (!_textRaster) _textRaster = std::make_unique<TextRaster>();
        SDL_Surface* surf = _textRaster->Render(text.text(), style);
        if (!surf) return;
        entry.texture = SDL_CreateTextureFromSurface(_renderer, surf);
        entry.w = surf->w;
        entry.h = surf->h;
        SDL_FreeSurface(surf);
        if (!entry.texture) return;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        // A new texture may reuse a freed one's address: the frame must not compare equal.
        _uploaded = true;
    }
    // Marks the text as used in this frame; DropStaleTexts judges by it.
    entry.lastFrame = _frame;
    // Place by alignment inside the rectangle's screen box.
    float left = std::min(s0.x, s1.x), right = std::max(s0.x, s1.x);
    float top = _height - std::max(s0.y, s1.y), bottom = _height - std::min(s0.y, s1.y);
    // The alignment value counts through a 3 x 3 grid row by row: the remainder by 3 is the
    // column, the quotient the row. Value 5 gives column 2 and row 1, which is right-aligned and
    // centred vertically.
    int a = static_cast<int>(text.alignment);
    float x = a % 3 == 0 ? left : a % 3 == 1 ? (left + right - entry.w) / 2 : right - entry.w;
    float y = a / 3 == 0 ? top : a / 3 == 1 ? (top + bottom - entry.h) / 2 : bottom - entry.h;
    SDL_FRect dst{x, y, static_cast<float>(entry.w), static_cast<float>(entry.h)};
    Copy(entry.texture, dst);
}

// Runs on each 120th frame. At frame 240 a text last drawn at 119 goes, being 121 frames old,
// while one drawn at 120 stays until 360; an unused texture thus lives 121 to 240 frames.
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
        // The sprite behind this entry is gone. Its reverse entry has to go with the texture, or a
        // new texture at the same address would be taken for that sprite's.
        if (!it->second.sprite) {
            _spriteOfTexture.erase(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads back what the renderer holds after painting _last again without composing; the masked
// pictures from the last Replay are still in their slots. Before the first Draw there is no frame
// to repaint. Returns false, with the reason logged when reading or writing failed.
bool FrameRenderer::SavePng(const std::string& path) {
    // A window's back buffer is undefined after a present, so the last frame is drawn again.
    if (_last.width > 0) Replay(false, nullptr);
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

// Swaps a sprite's texture for a larger redrawn one when this draw would stretch it too far, and
// returns the texture to use. c holds screen corners in Quad's order, du and dv the share of the
// texture they show. On each failure the current texture is returned, so the picture is at worst
// less sharp. It only grows: a sprite drawn smaller keeps its large texture.
SDL_Texture* FrameRenderer::SharpTexture(SDL_Texture* tex, const SDL_FPoint c[4], float du,
                                         float dv) {
    if (!tex) return tex;
    if (auto r = _replaced.find(tex); r != _replaced.end()) tex = r->second;
    auto owner = _spriteOfTexture.find(tex);
    if (owner == _spriteOfTexture.end()) return tex;
    auto found = _textures.find(owner->second);
    if (found == _textures.end()) return tex;
    CachedTexture& entry = found->second;
    const Sprite* s = entry.sprite.get();
    if (!s || !s->CanRedraw() || s->width() <= 0 || s->height() <= 0) return tex;
    // Screen pixels the whole texture would span at this draw.
    float w = Length(c[0], c[3]) / std::max(std::fabs(du), 1e-3f);
    float h = Length(c[0], c[1]) / std::max(std::fabs(dv), 1e-3f);
    // One factor for both sides keeps the sprite's proportions, and the larger one wins so neither
    // side is short of pixels. A 1024 x 512 sprite is capped at factor 2, giving 2048 x 1024.
    float k = std::max(w / static_cast<float>(s->width()), h / static_cast<float>(s->height()));
    k = std::min(k, static_cast<float>(kLargestTexture) /
                        static_cast<float>(std::max(s->width(), s->height())));
    int nw = static_cast<int>(std::lround(static_cast<float>(s->width()) * k));
    int nh = static_cast<int>(std::lround(static_cast<float>(s->height()) * k));
    // Compares with the current texture, not with the sprite. A 100-pixel sprite drawn 300 wide is
    // redrawn at 300; 360 then keeps that texture, and only above 375 is it redrawn again.
    if (!(static_cast<float>(nw) > static_cast<float>(entry.width) * kRedrawGrowth ||
          static_cast<float>(nh) > static_cast<float>(entry.height) * kRedrawGrowth))
        return tex;
    std::vector<uint8_t> px;
    if (!s->DrawAt(nw, nh, px)) return tex;
    SDL_Texture* fresh =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, nw, nh);
    if (!fresh) return tex;
    SDL_SetTextureBlendMode(fresh, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(fresh, nullptr, px.data(), nw * 4);
    // Commands recorded earlier in this frame still name the old texture, which is destroyed when
    // recording ends. They move to the new one and need no other change, as their coordinates are
    // fractions.
    for (DrawCommand& cmd : _plan.commands)
        if (cmd.texture == tex) cmd.texture = fresh;
    // Redirects older replacements as well, so one lookup is enough: after A to B and B to C, both
    // A and B lead to C.
    for (auto& [old, now] : _replaced)
        if (now == tex) now = fresh;
    _replaced[tex] = fresh;
    const uint64_t spriteId = owner->second;
    _spriteOfTexture.erase(tex);
    _spriteOfTexture[fresh] = spriteId;
    _retired.push_back(tex);
    entry.texture = fresh;
    entry.width = nw;
    entry.height = nh;
    // The CPU copy is kept for Compose, which needs texels it can read and cannot get them from
    // the texture. It must match entry.width and entry.height.
    entry.redrawn = std::move(px);
    _uploaded = true;
    return fresh;
}

// Compares everything Replay would use, cheap counts before whole arrays. Coordinates are compared
// bit by bit, so a difference too small to see counts as a change and only costs a repaint.
// Texture contents are not looked at; Draw covers those with _uploaded.
bool FrameRenderer::SamePicture(const FramePlan& a, const FramePlan& b) {
    if (a.width != b.width || a.height != b.height || std::memcmp(a.clear, b.clear, 4) != 0)
        return false;
    if (a.commands.size() != b.commands.size() || a.vertices.size() != b.vertices.size() ||
        a.indices != b.indices || a.maskGroups.size() != b.maskGroups.size())
        return false;
    for (size_t i = 0; i < a.commands.size(); ++i) {
        const DrawCommand &x = a.commands[i], &y = b.commands[i];
        if (x.kind != y.kind || x.texture != y.texture || x.firstVertex != y.firstVertex ||
            x.vertexCount != y.vertexCount || x.firstIndex != y.firstIndex ||
            x.indexCount != y.indexCount || std::memcmp(x.box, y.box, sizeof x.box) != 0 ||
            x.maskGroup != y.maskGroup || x.insideMask != y.insideMask)
            return false;
    }
    if (!a.vertices.empty() &&
        std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(SDL_Vertex)))
        return false;
    for (size_t g = 0; g < a.maskGroups.size(); ++g)
        if (!SameStamps(a.maskGroups[g], b.maskGroups[g])) return false;
    return true;
}

bool FrameRenderer::SameStamp(const MaskStamp& x, const MaskStamp& y) {
    // Id and revision stand for the mask's picture, so its pixels need not be compared.
    return x.spriteId == y.spriteId && x.revision == y.revision && x.cutoff == y.cutoff &&
           std::memcmp(x.corners, y.corners, sizeof x.corners) == 0;
}

bool FrameRenderer::SameStamps(const std::vector<MaskStamp>& x, const std::vector<MaskStamp>& y) {
    // Order counts: the same stamps in another sequence are reported as different, which leads to
    // a repaint and never to a stale picture.
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (!SameStamp(x[i], y[i])) return false;
    return true;
}

// An upright quad of one colour (what most sprites, images and particles are) is drawn as a
// rectangle copy or fill: the same picture, and much cheaper than triangles for a renderer
// without a graphics card. False for anything else.
bool FrameRenderer::CopyUpright(const DrawCommand& c, const FramePlan& plan) {
    // Each return of false comes before anything is drawn, because Replay then draws the same
    // command as triangles. A check added after a drawing call would paint the quad twice.
    if (c.vertexCount != 4 || c.indexCount != 6) return false;
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (std::memcmp(&plan.indices[static_cast<size_t>(c.firstIndex)], kQuad, sizeof kQuad) != 0)
        return false;
    const SDL_Vertex* v = &plan.vertices[static_cast<size_t>(c.firstVertex)];
    // Corners bottom-left, top-left, top-right, bottom-right on screen (y runs down).
    if (v[0].position.x != v[1].position.x || v[2].position.x != v[3].position.x ||
        v[1].position.y != v[2].position.y || v[0].position.y != v[3].position.y)
        return false;
    if (v[0].tex_coord.x != v[1].tex_coord.x || v[2].tex_coord.x != v[3].tex_coord.x ||
        v[1].tex_coord.y != v[2].tex_coord.y || v[0].tex_coord.y != v[3].tex_coord.y)
        return false;
    // A copy takes one colour for the whole picture, so a colour gradient needs the triangles.
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
    const float x0 = std::min(v[0].position.x, v[2].position.x);
    const float x1 = std::max(v[0].position.x, v[2].position.x);
    const float y0 = std::min(v[0].position.y, v[1].position.y);
    const float y1 = std::max(v[0].position.y, v[1].position.y);
    if (x1 <= x0 || y1 <= y0) return true;  // nothing to draw
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    const SDL_Color col = v[0].color;
    if (!c.texture) {
        SDL_SetRenderDrawColor(_renderer, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(_renderer, &dst);
        return true;
    }
    int tw = 0, th = 0;
    if (SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th) != 0) return false;
    // Texture coordinates at the rectangle's left and right, top and bottom edges.
    const bool leftFirst = v[0].position.x <= v[2].position.x;
    const float uL = leftFirst ? v[0].tex_coord.x : v[2].tex_coord.x;
    const float uR = leftFirst ? v[2].tex_coord.x : v[0].tex_coord.x;
    const bool topFirst = v[1].position.y <= v[0].position.y;
    const float vT = topFirst ? v[1].tex_coord.y : v[0].tex_coord.y;
    const float vB = topFirst ? v[0].tex_coord.y : v[1].tex_coord.y;
    const float su = std::min(uL, uR) * static_cast<float>(tw);
    const float sv = std::min(vT, vB) * static_cast<float>(th);
    // Fractions become texels: on a texture 64 wide, u from 0 to 0.5 is the source from 0 with
    // width 32. A start at u = 0.1 would be texel 6.4, and the check below rejects it.
    const SDL_Rect src{static_cast<int>(std::lround(su)), static_cast<int>(std::lround(sv)),
                       static_cast<int>(std::lround(std::fabs(uR - uL) * static_cast<float>(tw))),
                       static_cast<int>(std::lround(std::fabs(vB - vT) * static_cast<float>(th)))};
    // Copies take whole texels: a quad showing part of a texel goes the triangle way.
    if (std::fabs(static_cast<float>(src.x) - su) > 1e-3f ||
        std::fabs(static_cast<float>(src.y) - sv) > 1e-3f || src.w <= 0 || src.h <= 0)
        return false;
    int flip = SDL_FLIP_NONE;
    if (uL > uR) flip |= SDL_FLIP_HORIZONTAL;
    if (vT > vB) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(c.texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(c.texture, col.a);
    SDL_RenderCopyExF(_renderer, c.texture, &src, &dst, 0.0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    // SDL keeps these settings on the texture, so they are put back to neutral. Otherwise a later
    // copy that does not set them would inherit this tint.
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
    return true;
}

// Draws the last frame written down; `compose` rebuilds the masked pictures first.
void FrameRenderer::Replay(bool compose, const SDL_Rect* dirty) {
    const FramePlan& plan = _last;
    // With a dirty box the clip confines all drawing to it. Unchanged commands that touch the box
    // are drawn again as well, in order, because clearing it removed their pixels too.
    SDL_RenderSetClipRect(_renderer, dirty);
    SDL_SetRenderDrawColor(_renderer, plan.clear[0], plan.clear[1], plan.clear[2], 255);
    if (dirty) {
        // A changed plan with nothing to show for it, such as a quad that stays off screen. The
        // old picture is still right.
        if (dirty->w <= 0 || dirty->h <= 0) {
            SDL_RenderSetClipRect(_renderer, nullptr);
            return;
        }
        // Only the changed box is cleared and drawn again; the rest of the picture stays.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(_renderer, dirty);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderClear(_renderer);
    }
    const SDL_FRect area =
        dirty ? SDL_FRect{static_cast<float>(dirty->x), static_cast<float>(dirty->y),
                          static_cast<float>(dirty->w), static_cast<float>(dirty->h)}
              : SDL_FRect{0, 0, 0, 0};
    // Outside the changed box a command has nothing to draw.
    auto outside = [&](const DrawCommand& c) {
        if (!dirty) return false;
        const bool isCopy = c.kind == DrawCommand::Kind::Copy;
        // The same box as ChangedBox uses. Boxes that only touch count as inside, so a doubtful
        // command is drawn and the clip cuts it.
        const SDL_FRect b =
            CommandBox(isCopy ? nullptr : &plan.vertices[static_cast<size_t>(c.firstVertex)], c.box,
                       isCopy, c.vertexCount);
        return b.x > area.x + area.w || b.y > area.y + area.h || b.x + b.w < area.x ||
               b.y + b.h < area.y;
    };
    // Numbers the masked commands in list order and picks the entry in _composed. It has to
    // advance for each of them, skipped or not, or the following sprites would show each other's
    // pictures.
    size_t slot = 0;
    for (const DrawCommand& c : plan.commands) {
        switch (c.kind) {
            case DrawCommand::Kind::Geometry:
                if (c.maskGroup >= 0) {
                    // Comes before the outside test, so that slots beyond the dirty box are filled
                    // too. SavePng later replays the whole frame without composing and needs each
                    // of them.
                    if (compose) Compose(c, slot);
                    if (outside(c)) {
                        ++slot;
                        break;
                    }
                    // Width 0 is how Compose reports that there is nothing to show.
                    if (slot < _composed.size() && _composed[slot].texture &&
                        _composed[slot].width > 0) {
                        const float* b = _composed[slot].box;
                        SDL_FRect dst{b[0], b[1], b[2], b[3]};
                        SDL_RenderCopyF(_renderer, _composed[slot].texture, nullptr, &dst);
                    }
                    ++slot;
                } else if (!outside(c) && !CopyUpright(c, plan)) {
                    SDL_RenderGeometry(
                        _renderer, c.texture, &plan.vertices[c.firstVertex], c.vertexCount,
                        c.indexCount ? &plan.indices[c.firstIndex] : nullptr, c.indexCount);
                }
                break;
            case DrawCommand::Kind::Copy: {
                if (outside(c)) break;
                SDL_FRect dst{c.box[0], c.box[1], c.box[2], c.box[3]};
                SDL_RenderCopyF(_renderer, c.texture, nullptr, &dst);
                break;
            }
            case DrawCommand::Kind::Clip: {
                SDL_Rect r{static_cast<int>(c.box[0]), static_cast<int>(c.box[1]),
                           static_cast<int>(c.box[2]), static_cast<int>(c.box[3])};
                SDL_Rect both;
                // SDL has one clip rectangle, and setting the recorded one alone would lift the
                // limit to the dirty box. Pixels outside it were not cleared, so translucent
                // pictures would be blended over themselves there. Where the two do not meet, an
                // empty clip is set.
                if (dirty && !SDL_IntersectRect(&r, dirty, &both)) both = {0, 0, 0, 0};
                if (dirty && both.w == 0) both = {dirty->x, dirty->y, 0, 0};
                SDL_RenderSetClipRect(_renderer, dirty ? &both : &r);
                break;
            }
            case DrawCommand::Kind::Unclip:
                // Goes back to the dirty box, or to no clip when the whole frame is painted.
                SDL_RenderSetClipRect(_renderer, dirty);
                break;
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

// Gathers the masks that can cut something in this frame, each with a stamp of all that decides
// its coverage: sprite, revision, cutoff and screen corners. Stamps are values, so a later frame
// can be compared with them after the mask has moved.
void FrameRenderer::CollectMasks(const World& world, const Camera& cam) {
    for (SpriteMask* m : world.FindObjectsOfType<SpriteMask>()) {
        const Sprite* s = m->sprite.get();
        if (!m->enabled() || !m->gameObject()->activeInHierarchy() || !s || s->width() <= 0 ||
            s->height() <= 0)
            continue;
        LiveMask live{m, {}};
        live.stamp.sprite = m->sprite;
        live.stamp.spriteId = s->GetInstanceID();
        live.stamp.revision = s->revision();
        live.stamp.cutoff = m->alphaCutoff;
        SDL_FPoint c[4];
        SpriteCorners(*m->transform(), s->size(), s->pivot, cam, _height, c);
        // Corners are stored as x, y pairs in SpriteCorners' order: 0 and 1 bottom-left, 2 and 3
        // top-left, 4 and 5 top-right, 6 and 7 bottom-right. CoverageOf reads them by these
        // positions.
        for (int i = 0; i < 4; ++i) live.stamp.corners[2 * i] = c[i].x;
        for (int i = 0; i < 4; ++i) live.stamp.corners[2 * i + 1] = c[i].y;
        _masks.push_back(std::move(live));
    }
}

// Returns the number of the group of masks that cover r, or -1 for none. Sprites under the same
// masks share a group and so its coverage: with masks 0 and 2 over two sprites, both get the group
// {0, 2}. Members are gathered in rising order, which makes comparing the lists enough.
int FrameRenderer::MaskGroupFor(const SpriteRenderer& r) {
    std::vector<int> members;
    for (int i = 0; i < static_cast<int>(_masks.size()); ++i)
        if (_masks[static_cast<size_t>(i)].mask->Covers(r)) members.push_back(i);
    if (members.empty()) return -1;
    for (size_t g = 0; g < _groupMembers.size(); ++g)
        if (_groupMembers[g] == members) return static_cast<int>(g);
    std::vector<MaskStamp> stamps;
    stamps.reserve(members.size());
    for (int i : members) stamps.push_back(_masks[static_cast<size_t>(i)].stamp);
    _groupMembers.push_back(std::move(members));
    _plan.maskGroups.push_back(std::move(stamps));
    return static_cast<int>(_plan.maskGroups.size() - 1);
}

// Which screen pixels a group's masks cover. Kept across frames: a group that only gained
// stamps (a scratch adds one a finger step) draws just the new ones.
const FrameRenderer::MaskCoverage& FrameRenderer::CoverageOf(size_t group) {
    if (_coverage.size() <= group) _coverage.resize(group + 1);
    MaskCoverage& cov = _coverage[group];
    const std::vector<MaskStamp>& stamps = _last.maskGroups[group];
    const int w = _last.width, h = _last.height;
    size_t keep = 0;
    // Looks for the kept stamps at the start of the new list. From {A, B} to {A, B, C} only C is
    // drawn; {B, C} or {A} starts over, since covered pixels do not record which stamp set them. A
    // change of screen size starts over as well.
    if (cov.width == w && cov.height == h && cov.stamps.size() <= stamps.size()) {
        keep = cov.stamps.size();
        for (size_t i = 0; i < keep; ++i) {
            if (!SameStamp(cov.stamps[i], stamps[i])) {
                keep = 0;
                break;
            }
        }
    }
    if (keep == 0) {
        cov.width = w;
        cov.height = h;
        cov.covered.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        cov.stamps.clear();
    }
    for (size_t i = keep; i < stamps.size(); ++i) {
        const MaskStamp& st = stamps[i];
        // Noted before the checks that may skip it, so cov.stamps stays equal to the list it was
        // built from and the next call can tell how far it got.
        cov.stamps.push_back(st);
        const Sprite* s = st.sprite.get();
        if (!s) continue;
        const float* k = st.corners;
        const float ox = k[0], oy = k[1];
        const float ux = k[6] - ox, uy = k[7] - oy;  // towards the bottom-right corner
        const float vx = k[2] - ox, vy = k[3] - oy;  // towards the top-left corner
        // The two edges span the mask's area on screen. A determinant near 0 means a mask seen
        // edge-on or without size; it covers nothing, and dividing by it would give useless
        // coordinates.
        const float det = ux * vy - uy * vx;
        if (std::fabs(det) < 1e-6f) continue;
        float minX = std::min({k[0], k[2], k[4], k[6]}), maxX = std::max({k[0], k[2], k[4], k[6]});
        float minY = std::min({k[1], k[3], k[5], k[7]}), maxY = std::max({k[1], k[3], k[5], k[7]});
        int x0 = std::max(0, static_cast<int>(std::floor(minX)));
        int x1 = std::min(w, static_cast<int>(std::ceil(maxX)));
        int y0 = std::max(0, static_cast<int>(std::floor(minY)));
        int y1 = std::min(h, static_cast<int>(std::ceil(maxY)));
        const int sw = s->width(), sh = s->height();
        const uint8_t* px = s->pixels().data();
        const float cutoff = st.cutoff * 255.0f;
        // u and v step by a constant along a row.
        const float inv = 1.0f / det;
        const float du = vy * inv, dv = -uy * inv;
        for (int y = y0; y < y1; ++y) {
            uint8_t* row = &cov.covered[static_cast<size_t>(y) * static_cast<size_t>(w)];
            const float dy = static_cast<float>(y) + 0.5f - oy;
            const float dx0 = static_cast<float>(x0) + 0.5f - ox;
            // Solves offset = u * U + v * V for the pixel's centre. With U = (100, 0) and V = (0,
            // -50) the determinant is -5000; the offset (25, -10) gives u = 25 * -50 / -5000 =
            // 0.25 and v = 100 * -10 / -5000 = 0.2.
            float u = (dx0 * vy - dy * vx) * inv, v = (ux * dy - uy * dx0) * inv;
            for (int x = x0; x < x1; ++x, u += du, v += dv) {
                // Masks in a group add up: a pixel already covered by one needs no look at
                // another.
                if (u < 0 || u >= 1 || v < 0 || v >= 1 || row[x]) continue;
                int tx = std::min(static_cast<int>(u * static_cast<float>(sw)), sw - 1);
                int ty = std::min(static_cast<int>(v * static_cast<float>(sh)), sh - 1);
                // Sprite rows are stored top first; v runs up.
                size_t at = (static_cast<size_t>(sh - 1 - ty) * static_cast<size_t>(sw) +
                             static_cast<size_t>(tx)) *
                                4 +
                            3;
                // Alpha has to exceed the cutoff: at 0.5 the limit is 127.5, so 128 covers and 127
                // does not.
                if (static_cast<float>(px[at]) > cutoff) row[x] = 1;
            }
        }
    }
    return cov;
}

// Draws masked geometry on the CPU into a texture over its screen box: the software renderer
// has neither a stencil nor blend modes that could cut a picture by another.
void FrameRenderer::Compose(const DrawCommand& c, size_t slot) {
    if (_composed.size() <= slot) _composed.resize(slot + 1);
    Composed& out = _composed[slot];
    // Marks the slot as empty until the end, so each early return below makes Replay skip it and
    // not show last frame's picture. The texture itself is kept for reuse.
    out.width = 0;
    const FramePlan& plan = _last;
    const SDL_Vertex* v = &plan.vertices[static_cast<size_t>(c.firstVertex)];
    // Texels to sample: the sprite's own pixels or the larger redrawn ones.
    const uint8_t* tp = nullptr;
    int tw = 1, th = 1;
    static const uint8_t kWhite[4] = {255, 255, 255, 255};
    if (c.texture) {
        auto owner = _spriteOfTexture.find(c.texture);
        if (owner == _spriteOfTexture.end()) return;
        auto found = _textures.find(owner->second);
        if (found == _textures.end()) return;
        const CachedTexture& entry = found->second;
        // Without redrawn pixels the entry has the sprite's own size, so width and height fit
        // either source.
        if (!entry.redrawn.empty()) {
            tp = entry.redrawn.data();
        } else if (const Sprite* s = entry.sprite.get()) {
            tp = s->pixels().data();
        } else {
            return;
        }
        tw = entry.width;
        th = entry.height;
    } else {
        tp = kWhite;
    }
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < c.vertexCount; ++i) {
        minX = std::min(minX, v[i].position.x), maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y), maxY = std::max(maxY, v[i].position.y);
    }
    const int bx = std::max(0, static_cast<int>(std::floor(minX)));
    const int by = std::max(0, static_cast<int>(std::floor(minY)));
    const int ex = std::min(plan.width, static_cast<int>(std::ceil(maxX)));
    const int ey = std::min(plan.height, static_cast<int>(std::ceil(maxY)));
    if (ex <= bx || ey <= by) return;
    const int bw = ex - bx, bh = ey - by;
    // The reference points into _coverage, which another call may enlarge and move, so it must not
    // be kept past this command.
    const MaskCoverage& cov = CoverageOf(static_cast<size_t>(c.maskGroup));
    // Transparent black: pixels outside the triangles or cut away by the masks stay invisible when
    // the texture is blended.
    _scratch.assign(static_cast<size_t>(bw) * static_cast<size_t>(bh) * 4, 0);
    const int triangles = (c.indexCount ? c.indexCount : c.vertexCount) / 3;
    for (int t = 0; t < triangles; ++t) {
        int ids[3];
        for (int j = 0; j < 3; ++j) {
            int at = 3 * t + j;
            ids[j] = c.indexCount ? plan.indices[static_cast<size_t>(c.firstIndex + at)] : at;
            // An index beyond the command's vertices abandons the picture, since it would read
            // another command's data.
            if (ids[j] < 0 || ids[j] >= c.vertexCount) return;
        }
        const SDL_Vertex &a = v[ids[0]], &b = v[ids[1]], &d = v[ids[2]];
        const float area = (b.position.x - a.position.x) * (d.position.y - a.position.y) -
                           (b.position.y - a.position.y) * (d.position.x - a.position.x);
        if (std::fabs(area) < 1e-6f) continue;
        int tx0 = std::max(
            bx, static_cast<int>(std::floor(std::min({a.position.x, b.position.x, d.position.x}))));
        int tx1 = std::min(
            ex, static_cast<int>(std::ceil(std::max({a.position.x, b.position.x, d.position.x}))));
        int ty0 = std::max(
            by, static_cast<int>(std::floor(std::min({a.position.y, b.position.y, d.position.y}))));
        int ty1 = std::min(
            ey, static_cast<int>(std::ceil(std::max({a.position.y, b.position.y, d.position.y}))));
        // Along a row each weight, and so each texture coordinate, is linear in x: the
        // triangle's span is solved once a row instead of tested at every pixel.
        const float inv = 1.0f / area;
        const SDL_FPoint* pa = &a.position;
        const SDL_FPoint* pb = &b.position;
        const SDL_FPoint* pd = &d.position;
        // The first vertex's colour serves the whole triangle, which fits because DrawSprite gives
        // all its vertices the same one.
        const uint8_t tint[4] = {a.color.r, a.color.g, a.color.b, a.color.a};
        for (int y = ty0; y < ty1; ++y) {
            const float py = static_cast<float>(y) + 0.5f;
            auto weight = [&](const SDL_FPoint* p, const SDL_FPoint* q, float& w0, float& dw) {
                // An edge's signed area with the row's centre, written as w0 + dw * x. The edge
                // opposite a vertex gives that vertex's weight, and the third follows because the
                // weights add up to 1.
                w0 = ((q->x - p->x) * (py - p->y) + (q->y - p->y) * p->x) * inv;
                dw = -(q->y - p->y) * inv;
            };
            float wa0, dwa, wb0, dwb;
            weight(pb, pd, wa0, dwa);
            weight(pd, pa, wb0, dwb);
            const float wd0 = 1 - wa0 - wb0, dwd = -dwa - dwb;
            float lo = static_cast<float>(tx0), hi = static_cast<float>(tx1);
            bool empty = false;
            // Each weight must not be negative at x + 0.5, which bounds the span on one side. With
            // w0 = -2 and dw = 0.2 the weight is 0 at 10, so the first pixel is 10, with weight
            // 0.1 at its centre. hi is one past the last pixel. The small tolerance lets both
            // triangles claim a pixel on their shared edge, so no gap shows.
            for (auto [w0, dw] : {std::pair(wa0, dwa), std::pair(wb0, dwb), std::pair(wd0, dwd)}) {
                const float edgeAt = (-1e-5f - w0);
                if (dw > 0)
                    lo = std::max(lo, std::ceil(edgeAt / dw - 0.5f));
                else if (dw < 0)
                    hi = std::min(hi, std::floor(edgeAt / dw - 0.5f) + 1);
                else if (w0 < -1e-5f)
                    empty = true;
            }
            if (empty || hi <= lo) continue;
            const float u0 = wa0 * a.tex_coord.x + wb0 * b.tex_coord.x + wd0 * d.tex_coord.x;
            const float du = dwa * a.tex_coord.x + dwb * b.tex_coord.x + dwd * d.tex_coord.x;
            const float v0 = wa0 * a.tex_coord.y + wb0 * b.tex_coord.y + wd0 * d.tex_coord.y;
            const float dv = dwa * a.tex_coord.y + dwb * b.tex_coord.y + dwd * d.tex_coord.y;
            const uint8_t* covRow = &cov.covered[static_cast<size_t>(y) * cov.width];
            uint8_t* outRow = &_scratch[static_cast<size_t>(y - by) * static_cast<size_t>(bw) * 4];
            for (int x = static_cast<int>(lo); x < static_cast<int>(hi); ++x) {
                // Keeps covered pixels for a sprite shown inside masks and uncovered ones for a
                // sprite shown outside.
                if ((covRow[x] != 0) != c.insideMask) continue;
                const float px = static_cast<float>(x) + 0.5f;
                const uint8_t* texel = kWhite;
                if (tp != kWhite) {
                    // The edge tolerance can push a coordinate just past the texture, hence the
                    // clamp. Sampling takes the single texel at that place, without smoothing.
                    int ix = std::clamp(static_cast<int>((u0 + du * px) * static_cast<float>(tw)),
                                        0, tw - 1);
                    int iy = std::clamp(static_cast<int>((v0 + dv * px) * static_cast<float>(th)),
                                        0, th - 1);
                    texel = &tp[(static_cast<size_t>(iy) * static_cast<size_t>(tw) +
                                 static_cast<size_t>(ix)) *
                                4];
                }
                uint8_t* o = &outRow[static_cast<size_t>(x - bx) * 4];
                // Overwrites and does not blend, so a pixel on the edge between two triangles is
                // not counted twice. Adding 127 rounds the product: 200 * 128 = 25600 gives 25727
                // / 255 = 100.
                for (int k = 0; k < 4; ++k)
                    o[k] = static_cast<uint8_t>((texel[k] * tint[k] + 127) / 255);
            }
        }
    }
    // A texture of the right size is reused, which spares a new one for each frame in which the
    // sprite stays as large on screen.
    if (!out.texture || out.textureWidth != bw || out.textureHeight != bh) {
        if (out.texture) SDL_DestroyTexture(out.texture);
        out.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888,
                                        SDL_TEXTUREACCESS_STREAMING, bw, bh);
        if (!out.texture) return;
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        out.textureWidth = bw;
        out.textureHeight = bh;
    }
    SDL_UpdateTexture(out.texture, nullptr, _scratch.data(), bw * 4);
    // Set last, once the pixels are in place: from here on Replay shows the slot. The box starts
    // at the clipped corner, so a sprite partly off screen is copied only where it is visible.
    out.width = bw;
    out.height = bh;
    out.box[0] = static_cast<float>(bx), out.box[1] = static_cast<float>(by);
    out.box[2] = static_cast<float>(bw), out.box[3] = static_cast<float>(bh);
}

}  // namespace engine
