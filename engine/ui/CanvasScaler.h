#pragma once
// Scales a root canvas so layouts made for the reference screen fit the real one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TypeRegistry;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    // 0 fits the width, 1 the height, between them a blend on a log scale.
    float matchWidthOrHeight = 0;
    // For ConstantPixelSize.
    float scaleFactor = 1;

    float ComputeScaleFactor(Vector2 screenSize) const;

    static void Register(TypeRegistry& r);
};

}  // namespace engine
