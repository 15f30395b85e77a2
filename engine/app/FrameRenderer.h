#pragma once
// Draws a world through an SDL renderer. Camera content (sprites, lines, particles) and camera or
// world canvases draw in one order (sorting layer, sorting order, distance: the pointer ray
// cast's order read back to front); overlay canvases come last by sorting order. The same code
// draws into the window and into an off-screen surface for headless screenshots.
//
// A frame is first written down as drawing commands; when they equal the last frame's, nothing
// is drawn and Draw returns false, so a window presents only changed pictures:
//
//     if (frame.Draw(world)) SDL_RenderPresent(renderer);
//
// and calls frame.Invalidate() on expose and resize, when what it showed was lost.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_FPoint;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Color;

namespace engine {

class Camera;
class Canvas;
class Image;
class Text;
class Sprite;
class World;
class SpriteRenderer;
class SpriteMask;
class LineRenderer;
class ParticleSystem;
class TextRaster;

class FrameRenderer {
public:
    // The renderer's output size is the screen size in pixels.
    explicit FrameRenderer(SDL_Renderer* renderer);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Draws the frame; false when it equals the last one drawn (nothing was touched then).
    bool Draw(const World& world);
    // The next Draw draws even an unchanged frame.
    void Invalidate() { _invalid = true; }
    // Writes what was last drawn to a PNG file.
    bool SavePng(const std::string& path);

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        uint64_t revision = 0;
        Ref<Sprite> sprite;
        // Size of the texture; larger than the sprite's when it was redrawn for a large draw.
        int width = 0, height = 0;
        std::vector<uint8_t> redrawn;  // the redrawn pixels, for masked drawing
    };
    // One recorded call of the four drawing members.
    struct DrawCommand {
        enum class Kind : uint8_t { Geometry, Copy, Clip, Unclip };
        Kind kind = Kind::Geometry;
        SDL_Texture* texture = nullptr;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        float box[4] = {0, 0, 0, 0};  // Copy's destination or Clip's rectangle: x, y, w, h
        int maskGroup = -1;           // geometry drawn only inside (or outside) these masks
        bool insideMask = true;
    };
    // A sprite mask as it lies on screen: its corners bottom-left, top-left, top-right,
    // bottom-right.
    struct MaskStamp {
        Ref<Sprite> sprite;
        uint64_t spriteId = 0, revision = 0;
        float cutoff = 0;
        float corners[8] = {};
    };
    // Everything a frame draws; two equal frames draw the same picture.
    struct FramePlan {
        int width = 0, height = 0;
        uint8_t clear[4] = {0, 0, 0, 255};
        std::vector<DrawCommand> commands;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<std::vector<MaskStamp>> maskGroups;
    };
    struct MaskCoverage {
        std::vector<MaskStamp> stamps;  // what the coverage holds, in order
        std::vector<uint8_t> covered;   // one byte a screen pixel
        int width = 0, height = 0;
    };
    struct Composed {
        SDL_Texture* texture = nullptr;
        int textureWidth = 0, textureHeight = 0;
        int width = 0, height = 0;  // of this frame's picture; 0 when nothing shows
        float box[4] = {0, 0, 0, 0};
    };

    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int lastFrame = 0;
    };

    // The only ways a frame draws: triangles, a quad from four screen corners (bottom-left,
    // top-left, top-right, bottom-right) with its texture's u and v ranges, a texture copied to
    // a screen box, and a clip rectangle (null clears it).
    void Geometry(SDL_Texture* tex, const SDL_Vertex* vertices, int count, const int* indices,
                  int indexCount);
    void Quad(SDL_Texture* tex, const SDL_FPoint c[4], SDL_Color color, float u0, float u1,
              float v0, float v1);
    void Copy(SDL_Texture* tex, const SDL_FRect& dst);
    void Clip(const SDL_Rect* rect);

    SDL_Texture* TextureFor(const Sprite* sprite);
    // The texture to draw at this screen size: a sprite that can be redrawn is redrawn when
    // drawn noticeably larger than its texture.
    SDL_Texture* SharpTexture(SDL_Texture* tex, const SDL_FPoint c[4], float du, float dv);
    static bool SamePicture(const FramePlan& a, const FramePlan& b);
    static bool SameStamp(const MaskStamp& x, const MaskStamp& y);
    static bool SameStamps(const std::vector<MaskStamp>& x, const std::vector<MaskStamp>& y);
    // Draws the last frame; with `dirty`, only inside that box over the picture kept from before.
    void Replay(bool compose, const SDL_Rect* dirty);
    static bool ChangedBox(const FramePlan& now, const FramePlan& before, SDL_Rect* out);
    bool CopyUpright(const DrawCommand& c, const FramePlan& plan);
    void CollectMasks(const World& world, const Camera& cam);
    int MaskGroupFor(const SpriteRenderer& r);
    const MaskCoverage& CoverageOf(size_t group);
    void Compose(const DrawCommand& c, size_t slot);
    void DrawSprite(const SpriteRenderer& r, const Camera& cam);
    void DrawSizedSprite(const SpriteRenderer& r, SDL_Texture* tex, const Camera& cam);
    void DrawLine(const LineRenderer& r, const Camera& cam);
    // Camera null: in an overlay canvas, world units are screen pixels.
    void DrawParticles(const ParticleSystem& p, const Camera* cam);
    void DrawCanvas(const Canvas& canvas);
    void DrawImage(const Image& image, const Camera* cam);
    void DrawText(const Text& text, const Camera* cam);
    void DropStaleTexts();

    SDL_Renderer* _renderer;
    int _width = 0, _height = 0;
    int _frame = 0;
    std::unordered_map<uint64_t, CachedTexture> _textures;  // by sprite id
    std::unordered_map<std::string, CachedText> _texts;
    std::unique_ptr<TextRaster> _textRaster;                      // the fonts, opened on first use
    std::unordered_map<SDL_Texture*, uint64_t> _spriteOfTexture;  // texture to sprite id

    FramePlan _plan, _last;
    bool _invalid = true;
    bool _uploaded = false;      // a texture changed while the frame was written down
    bool _keepsPicture = false;  // the target keeps its pixels from frame to frame
    int _maskGroup = -1;         // the mask the geometry being written down goes through
    bool _insideMask = true;
    struct LiveMask {
        const SpriteMask* mask;
        MaskStamp stamp;
    };
    std::vector<LiveMask> _masks;
    std::vector<std::vector<int>> _groupMembers;  // masks of each group of this frame
    std::vector<MaskCoverage> _coverage;
    std::vector<Composed> _composed;
    std::vector<uint8_t> _scratch;
    // Textures swapped for larger ones this frame, destroyed once the frame is written down.
    std::unordered_map<SDL_Texture*, SDL_Texture*> _replaced;
    std::vector<SDL_Texture*> _retired;
};

}  // namespace engine
