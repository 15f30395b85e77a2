#pragma once
// Process-wide application settings game code asks for.

#include <functional>
#include <string>

namespace engine {

class Application {
public:
    // Frames per second the window aims for; headless runs ignore it (they use a fixed step).
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps > 0 ? fps : 60; }
    // Asks the current world to stop at the end of its frame.
    static void Quit();

    // Opens a web address in the device's browser: always the log line "[URL] " + address, then
    // the opener the front end installed (the window's browser; none headless). Only http and
    // https addresses open; anything else is refused with an error line. False when nothing
    // opened it.
    static bool OpenURL(const std::string& url);
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);

private:
    static inline int s_targetFrameRate = 60;
};

}  // namespace engine
