#pragma once
// Collects a collider's shapes in the frame of the body it sits on. Colliders hand in local
// points; the sink maps them through the collider's transform (so world scale applies) and
// then into the body's frame, which has position and rotation but no scale.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Transform;

struct ShapeDesc {
    enum class Kind { Circle, Polygon, Edge };
    Kind kind = Kind::Circle;
    std::vector<Vector2> points;  // circle: the centre; polygon: convex, counter-clockwise
    float radius = 0;             // circle radius, or the rounding of a polygon

    bool SameAs(const ShapeDesc& o, float tolerance) const;
};

class ShapeSink {
public:
    ShapeSink(const Transform& collider, Vector2 framePosition, float frameDegrees);

    void AddCircle(Vector2 localCenter, float localRadius);
    // Any simple outline; concave ones and ones over the vertex limit are split.
    void AddPolygon(const std::vector<Vector2>& localPoints, float localRounding = 0);
    // Each segment is its own two-sided edge.
    void AddPolyline(const std::vector<Vector2>& localPoints);

    const std::vector<ShapeDesc>& shapes() const { return _shapes; }

    // The local-to-frame map as an origin and two axes, with the length scale for radii: shapes
    // from the same inputs under a close map are close, so nothing need be made to compare.
    struct Placement {
        Vector2 origin, axisX, axisY;
        float lengthScale = 1;
    };
    Placement placement() const;

private:
    Vector2 ToFrame(Vector2 local) const;
    float ScaleLength(float local) const;

    const Transform& _collider;
    Vector2 _framePosition;
    float _cos;
    float _sin;
    std::vector<ShapeDesc> _shapes;
};

// Splits a simple outline into convex pieces of at most `maxVertices` points, counter-clockwise,
// dropping repeated and collinear points; degenerate outlines give nothing.
std::vector<std::vector<Vector2>> ConvexPieces(std::vector<Vector2> outline, int maxVertices);

}  // namespace engine
