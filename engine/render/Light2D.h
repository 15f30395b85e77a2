#pragma once
// A 2D light: global or around its object. The front end multiplies what it draws by it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TypeRegistry;

enum class Light2DType { Global, Point };

class Light2D : public Behaviour {
public:
    Light2DType lightType = Light2DType::Global;
    float intensity = 1;
    float pointLightOuterRadius = 1;

    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }

    static void Register(TypeRegistry& r);

private:
    Color _color = Color::white;
};

}  // namespace engine
