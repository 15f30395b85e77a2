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

}  // namespace engine
