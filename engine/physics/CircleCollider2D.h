#pragma once
// A circle around the offset; its radius grows with the larger of the x and y world scales.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return _radius; }
    void SetRadius(float r) { _radius = r < 0 ? 0 : r; }

    static void Register(TypeRegistry& r);

protected:
    void BuildShapes(ShapeSink& out) const override;
    void ShapeInputs(std::vector<float>& out) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
