/*
 * Draws a world into a 32-bit memory surface through an SDL software renderer and gives the
 * picture back as a PNG or as single pixels. The constructor builds surface, renderer and frame
 * drawer in turn; if either of the first two fails, _frame stays null and Draw and SavePng return
 * false.
 */
#include "engine/app/OffscreenRenderer.h"

#include <SDL.h>

#include "engine/app/FrameRenderer.h"
#include "engine/core/Log.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        Debug::LogError("[Render] no off-screen surface: " + std::string(SDL_GetError()));
        return;
    }
    _frame = std::make_unique<FrameRenderer>(_renderer);
}

OffscreenRenderer::~OffscreenRenderer() {
    // The frame drawer was given the renderer, which draws into the surface, so they go in reverse
    // order; the member's own destructor would run too late.
    _frame.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

bool OffscreenRenderer::Draw(const World& world) {
    if (!_frame || !_frame->Draw(world)) return false;
    SDL_RenderPresent(_renderer);
    return true;
}

void OffscreenRenderer::Invalidate() {
    if (_frame) _frame->Invalidate();
}

bool OffscreenRenderer::SavePng(const std::string& path) { return _frame && _frame->SavePng(path); }

uint32_t OffscreenRenderer::PixelAt(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return 0;
    const auto* row =
        static_cast<const uint8_t*>(_surface->pixels) + static_cast<ptrdiff_t>(y) * _surface->pitch;
    const uint8_t* p = row + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace engine
