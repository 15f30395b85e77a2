#pragma once
// An off-screen surface the size of the screen, drawn on demand: headless screenshots and tests.

#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class FrameRenderer;
class World;

class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return _renderer != nullptr; }
    // Draws the world; false when the picture is the last one, left as it was.
    bool Draw(const World& world);
    // The next Draw draws even an unchanged picture.
    void Invalidate();
    bool SavePng(const std::string& path);
    // RGBA of one pixel of the last drawing, (0, 0) at the top-left.
    uint32_t PixelAt(int x, int y) const;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<FrameRenderer> _frame;
};

}  // namespace engine
