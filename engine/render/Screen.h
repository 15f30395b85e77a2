#pragma once
// The device screen: size in pixels (origin bottom-left), density and the safe area. The front
// end sets it at start-up and on rotation; tests set it to the shapes they need.

#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static float dpi() { return s_dpi; }
    // Area not covered by notches and rounded corners, in pixels; the whole screen by default.
    static Rect safeArea();

    // A new size resets the safe area to the whole screen.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi) { s_dpi = dpi; }
    static void SetSafeArea(const Rect& area);
    // Back to the portrait phone the game is laid out for.
    static void Reset();

    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

private:
    static inline int s_width = kDefaultWidth;
    static inline int s_height = kDefaultHeight;
    static inline float s_dpi = 440;
    static inline bool s_hasSafeArea = false;
    static inline Rect s_safeArea{};
};

}  // namespace engine
