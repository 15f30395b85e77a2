#pragma once
// Process-wide application settings game code asks for.

namespace engine {

class Application {
public:
    // Frames per second the window aims for; headless runs ignore it (they use a fixed step).
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps > 0 ? fps : 60; }
    // Asks the current world to stop at the end of its frame.
    static void Quit();

private:
    static inline int s_targetFrameRate = 60;
};

}  // namespace engine
