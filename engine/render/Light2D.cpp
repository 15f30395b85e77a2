/*
 * Describes the light to the type registry and makes its colour reachable through a plain
 * Component.
 */
#include "engine/render/Light2D.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/ComponentAccess.h"

namespace engine {

void Light2D::Register(TypeRegistry& r) {
    // These numbers mirror the declaration order of Light2DType and must change with it.
    r.Enum<Light2DType>("Light2DType", {{"Global", 0}, {"Point", 1}});
    r.Add<Light2D>("Light2D")
        .Field("lightType", &Light2D::lightType)
        .Field("intensity", &Light2D::intensity)
        .Field("pointLightOuterRadius", &Light2D::pointLightOuterRadius)
        .Field("color", &Light2D::_color);
    AddColorAccess<Light2D>();
}

}  // namespace engine
