/*
 * Copies threshold to the image on its own object; Awake must find that image before Start uses
 * it.
 */
#include "shell/ImageAlphaHit.h"

namespace Core {

void ImageAlphaHit::Awake() { image = GetComponent<engine::Image>(); }

void ImageAlphaHit::Start() {
    if (image) image->alphaHitTestMinimumThreshold = threshold;
}

void ImageAlphaHit::Register(engine::TypeRegistry& r) {
    r.Add<ImageAlphaHit>("Core::ImageAlphaHit").Field("threshold", &ImageAlphaHit::threshold);
}

}  // namespace Core
