#pragma once
// Draws a world through an SDL renderer: camera content (sprites, lines, particles) back to front,
// then camera canvases, then overlay canvases. The same code draws into the window and into an
// off-screen surface for headless screenshots.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_FPoint;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Color;
struct _TTF_Font;

namespace engine {

class Camera;
class Canvas;
class Image;
class Text;
class Sprite;
class World;
class SpriteRenderer;
class LineRenderer;
class ParticleSystem;

class FrameRenderer {
public:
    // The renderer's output size is the screen size in pixels.
    explicit FrameRenderer(SDL_Renderer* renderer);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void Draw(const World& world);
    // Writes what was last drawn to a PNG file.
    bool SavePng(const std::string& path);

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        uint64_t revision = 0;
        Ref<Sprite> sprite;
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
    _TTF_Font* FontOfSize(int pixels);
    void DrawSprite(const SpriteRenderer& r, const Camera& cam);
    void DrawLine(const LineRenderer& r, const Camera& cam);
    void DrawParticles(const ParticleSystem& p, const Camera& cam);
    void DrawCanvas(const Canvas& canvas);
    void DrawImage(const Image& image, const Camera* cam);
    void DrawText(const Text& text, const Camera* cam);
    void DropStaleTexts();

    SDL_Renderer* _renderer;
    int _width = 0, _height = 0;
    int _frame = 0;
    std::unordered_map<uint64_t, CachedTexture> _textures;  // by sprite id
    std::unordered_map<std::string, CachedText> _texts;
    std::unordered_map<int, _TTF_Font*> _fonts;
};

}  // namespace engine
