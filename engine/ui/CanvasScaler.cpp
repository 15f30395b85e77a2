/*
 * Computes the canvas scale from the screen size, either as a fixed factor or by comparing the
 * screen with a reference resolution. A reference side of zero or less falls back to the fixed
 * factor, which avoids dividing by it.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return scaleFactor;
    // Blending the logarithms keeps a 2x wider and 2x taller screen symmetric around the match.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // For a 2160x1920 screen against 1080x1920 the logs are 1 and 0, so match 0 gives 2, match 1
    // gives 1 and 0.5 gives about 1.41.
    return std::pow(2.0f, Mathf::LerpUnclamped(logWidth, logHeight, match));
}

void CanvasScaler::Register(TypeRegistry& r) {
    r.Enum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    r.Add<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

}  // namespace engine
