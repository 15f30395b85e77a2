/*
 * Keeps the screen's size, density and safe area in static state shared by the whole program.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

Rect Screen::safeArea() {
    if (s_hasSafeArea) return s_safeArea;
    return Rect(0, 0, static_cast<float>(s_width), static_cast<float>(s_height));
}

void Screen::SetResolution(int width, int height) {
    s_width = std::max(1, width);
    s_height = std::max(1, height);
    // The old area was measured for the old size, so call SetSafeArea after SetResolution, not
    // before.
    s_hasSafeArea = false;
}

void Screen::SetSafeArea(const Rect& area) {
    s_safeArea = area;
    s_hasSafeArea = true;
}

void Screen::Reset() {
    s_width = kDefaultWidth;
    s_height = kDefaultHeight;
    s_dpi = 440;
    s_hasSafeArea = false;
}

}  // namespace engine
