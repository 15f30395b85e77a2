/*
 * Frames are saved by a writer function that the drawing front end installs, and callers reach it
 * through static methods. Relative paths are placed under the data folder first, so the writer
 * gets one full path. The RGB variant runs the normal capture, then reads that file back and
 * rewrites it without alpha.
 */
#include "engine/app/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {

namespace {
std::function<bool(const std::string&)>& Writer() {
    // Built on the first call, so the writer can be set or asked for at any point of start-up.
    static std::function<bool(const std::string&)> writer;
    return writer;
}
}  // namespace

void ScreenCapture::SetWriter(std::function<bool(const std::string&)> writer) {
    Writer() = std::move(writer);
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_relative()) p = DataFolder() / p;
    if (!Writer()) {
        Debug::LogError("[Render] no screen to capture for " + p.string());
        return false;
    }
    return Writer()(p.string());
}

bool ScreenCapture::CaptureScreenshotRgb(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_relative()) p = DataFolder() / p;
    if (!CaptureScreenshot(p.string())) return false;
    SDL_Surface* rgba = IMG_Load(p.string().c_str());
    if (!rgba) {
        Debug::LogError("[Render] could not read the capture back: " + std::string(IMG_GetError()));
        return false;
    }
    // A new surface is made, so the loaded one can be freed before the save replaces the file.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(rgba);
    bool ok = rgb && IMG_SavePNG(rgb, p.string().c_str()) == 0;
    if (rgb) SDL_FreeSurface(rgb);
    if (!ok) Debug::LogError("[Render] could not write the RGB capture " + p.filename().string());
    return ok;
}

}  // namespace engine
