#pragma once
// Saves the last finished frame as a PNG (the share feature sends it). The front end that draws
// installs the writer; without one a capture fails with a log line.

#include <functional>
#include <string>

namespace engine {

class ScreenCapture {
public:
    // The path is relative to the data folder unless absolute.
    static bool CaptureScreenshot(const std::string& path);
    // The same frame as a 24-bit RGB PNG (no alpha), for sharing.
    static bool CaptureScreenshotRgb(const std::string& path);
    static void SetWriter(std::function<bool(const std::string& absolutePath)> writer);
};

}  // namespace engine
