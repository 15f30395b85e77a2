#pragma once
// Lets touches through where the image is less opaque than the threshold.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace Core {

class ImageAlphaHit : public engine::Script {
public:
    // 1 takes touches on fully opaque pixels only.
    float threshold = 1.0f;
    engine::Ref<engine::Image> image;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Core
