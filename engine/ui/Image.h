#pragma once
// A sprite (or a flat colour without one) drawn in the rectangle.

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Which edge or corner the fill grows from; its meaning depends on the method.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Above 0, the pointer only hits where the sprite's alpha reaches this (0..1).
    float alphaHitTestMinimumThreshold = 0;

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }
    void SetSprite(Sprite* s) { sprite = s; }

    // Sizes the rectangle to the sprite's pixels at the canvas's reference density.
    void SetNativeSize();
    // The part of the rectangle the sprite covers (smaller than it with preserveAspect).
    Rect drawnRect() const;
    Vector2 preferredSize() const override;

    static void Register(TypeRegistry& r);

protected:
    bool IsRaycastLocationValid(Vector2 localPoint) const override;

private:
    float _fillAmount = 1;
};

}  // namespace engine
