#pragma once
// A rectangle centred on the offset; edgeRadius rounds its corners and grows it by that much.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    float edgeRadius() const { return _edgeRadius; }
    void SetEdgeRadius(float r) { _edgeRadius = r < 0 ? 0 : r; }

    static void Register(TypeRegistry& r);

protected:
    void BuildShapes(ShapeSink& out) const override;
    void ShapeInputs(std::vector<float>& out) const override;

private:
    Vector2 _size{1, 1};
    float _edgeRadius = 0;
};

}  // namespace engine
