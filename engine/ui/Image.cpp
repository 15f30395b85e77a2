/*
 * Works out how large a sprite wants to be, where it lands inside its rectangle and whether a
 * pointer position counts as a hit. The sprite's own size feeds both the layout code, through the
 * preferred size, and the native sizing, which writes it into the rectangle. The drawn area
 * computed here is also what the alpha hit test maps pointer positions into, so changing one
 * changes the other.
 */
#include "engine/ui/Image.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/ComponentAccess.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 Image::preferredSize() const {
    if (!sprite) return Graphic::preferredSize();
    const Canvas* c = canvas();
    float reference = c ? c->referencePixelsPerUnit : 100;
    // A sprite of 200 pixels at 50 per unit with a reference of 100 gets scale 2 and so asks for
    // 400. A density of zero or less falls back to scale 1 instead of dividing by it.
    float scale = sprite->pixelsPerUnit > 0 ? reference / sprite->pixelsPerUnit : 1;
    return {sprite->width() * scale, sprite->height() * scale};
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    Vector2 size = preferredSize();
    // Native size means a fixed size: collapse stretched anchors onto their midpoint.
    Vector2 mid = (rt->anchorMin() + rt->anchorMax()) * 0.5f;
    rt->SetAnchors(mid, mid);
    rt->SetSizeDelta(size);
}

Rect Image::drawnRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return Rect::zero;
    Rect r = rt->rect();
    // Both heights are divisors below, so a zero in either returns the plain rectangle.
    if (!preserveAspect || !sprite || sprite->height() == 0 || r.height == 0) return r;
    float spriteAspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    float rectAspect = r.width / r.height;
    Vector2 size = r.size();
    // A 200x100 sprite in a 100x100 rectangle has aspect 2 against 1: it keeps the width and gets
    // height 50. With pivot 0.5 the 50 left over splits evenly, 25 below and 25 above.
    if (spriteAspect > rectAspect)
        size.y = r.width / spriteAspect;
    else
        size.x = r.height * spriteAspect;
    // The sprite keeps its place relative to the pivot.
    Vector2 pivot = rt->pivot();
    Vector2 min{r.x + (r.width - size.x) * pivot.x, r.y + (r.height - size.y) * pivot.y};
    return Rect(min, size);
}

bool Image::IsRaycastLocationValid(Vector2 local) const {
    if (alphaHitTestMinimumThreshold <= 0 || !sprite) return true;
    if (alphaHitTestMinimumThreshold > 1) return false;
    // Using the drawn area makes the bands that preserveAspect leaves empty miss the pointer.
    Rect r = drawnRect();
    if (r.width <= 0 || r.height <= 0) return false;
    float u = (local.x - r.x) / r.width;
    float v = (local.y - r.y) / r.height;
    if (u < 0 || u > 1 || v < 0 || v > 1) return false;
    // With a threshold of 0.5, an alpha of 128 (0.502) hits and 127 (0.498) does not.
    return sprite->GetPixelAlpha(u, v) / 255.0f >= alphaHitTestMinimumThreshold;
}

void Image::Register(TypeRegistry& r) {
    r.Enum<ImageType>("ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    r.Enum<FillMethod>(
        "FillMethod",
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    r.Add<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
        .Method("SetFillAmount", &Image::SetFillAmount)
        .Method("SetNativeSize", &Image::SetNativeSize);
    // Frame and skeleton animations show their pictures on images too.
    AddSpriteAccess<Image>();
}

}  // namespace engine
