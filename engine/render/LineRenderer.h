#pragma once
// A polyline through points, with widths and colours blended from its start to its end.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    // Points are world positions when on, else local to the transform.
    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    // Out-of-range indices log an error and change nothing (reads give zero).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Replaces every point and the count.
    void SetPositions(const std::vector<Vector3>& positions);
    const std::vector<Vector3>& GetPositions() const { return _positions; }
    // A point in world space whatever useWorldSpace says.
    Vector3 GetWorldPosition(int index) const;

    Color color() const { return startColor; }
    // Tints both ends, so a fade drives the whole line.
    void SetColor(Color c) { startColor = endColor = c; }

    RenderKind renderKind() const override { return RenderKind::Line; }
    bool HasContent() const override { return _positions.size() >= 2; }

    static void Register(TypeRegistry& r);

private:
    std::vector<Vector3> _positions;
};

// A line's outline as triangles in the plane of its points (x and y), colours per vertex.
struct LineMesh {
    struct Vertex {
        Vector2 position;
        Color color;
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

// Segments meet in a mitre at each bend; a bend too sharp for a mitre of two widths, or too
// close to a segment's end, gets a round join instead, so no bend shows a notch. Widths and
// colours blend from the first point to the last; repeated and non-finite points are skipped.
LineMesh StrokePolyline(const std::vector<Vector2>& points, bool loop, float startWidth,
                        float endWidth, Color startColor, Color endColor);
// The line's points in world space, stroked.
LineMesh StrokeLine(const LineRenderer& line);

}  // namespace engine
