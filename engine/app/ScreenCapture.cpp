#include "engine/app/ScreenCapture.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {

namespace {
std::function<bool(const std::string&)>& Writer() {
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

}  // namespace engine
