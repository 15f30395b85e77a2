/*
 * Turns a collider's circles, outlines and polylines into shapes in a body's frame. Each point
 * goes from local to world space through the collider's transform, then is shifted and turned back
 * by the frame's placement. Outlines are mapped first and then cleaned, wound counter-clockwise
 * and, when concave or too large, cut into triangles. Results gather in the sink in the order they
 * were added, and input that maps to something too small adds nothing.
 */
#include "engine/physics/ShapeSink.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Box2D.h"

namespace engine {

namespace {

// Box2D welds points closer than half its slop; keep well clear of that.
constexpr float kMinEdge = b2_linearSlop;
constexpr float kMinArea = 1e-6f;

// Twice the signed area of the triangle o, a, b: positive when it turns counter-clockwise, zero
// when the points line up. (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum; positive for a counter-clockwise outline, which ConvexPieces uses to decide
// whether to reverse it.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Expects counter-clockwise points: each corner must turn strictly left, so a clockwise or flat
// corner fails.
bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    return true;
}

// Points on the border count as inside, so an ear that merely touches another vertex is refused.
// The triangle must be counter-clockwise.
bool InTriangle(Vector2 q, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

// Drops points that repeat or sit on the line through their neighbours.
void Clean(std::vector<Vector2>& p) {
    // Removing a point gives its neighbours new neighbours, which may now line up, so the scan
    // restarts after each removal until a full pass finds nothing.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vector2 prev = p[(i + p.size() - 1) % p.size()];
            Vector2 next = p[(i + 1) % p.size()];
            float len = Vector2::Distance(prev, next);
            bool repeat = Vector2::Distance(prev, p[i]) < kMinEdge;
            // Cross equals the span times the point's distance from the line, so scaling the limit
            // by the span makes it a distance of 1e-6 for spans over one unit.
            bool flat = std::fabs(Cross(prev, p[i], next)) <= 1e-6f * std::max(len, 1.0f);
            if (repeat || flat) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
}

}  // namespace

bool ShapeDesc::SameAs(const ShapeDesc& o, float tolerance) const {
    // Points are compared index by index, so the same outline starting at another vertex counts as
    // different.
    if (kind != o.kind || points.size() != o.points.size()) return false;
    if (std::fabs(radius - o.radius) > tolerance) return false;
    for (size_t i = 0; i < points.size(); ++i)
        if (std::fabs(points[i].x - o.points[i].x) > tolerance ||
            std::fabs(points[i].y - o.points[i].y) > tolerance)
            return false;
    return true;
}

std::vector<std::vector<Vector2>> ConvexPieces(std::vector<Vector2> p, int maxVertices) {
    std::vector<std::vector<Vector2>> out;
    Clean(p);
    if (p.size() < 3) return out;
    // The convexity and ear tests below read a positive Cross as a convex corner, which holds only
    // for counter-clockwise points.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (std::fabs(SignedArea(p)) < kMinArea) return out;
    // Only a whole outline is kept as one piece; otherwise the result is triangles. With a limit
    // of 8, a regular ten-sided outline becomes eight triangles.
    if (IsConvex(p) && static_cast<int>(p.size()) <= maxVertices) {
        out.push_back(std::move(p));
        return out;
    }
    // Ear clipping: a simple outline always has an ear, so each pass removes one point.
    while (p.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
            Vector2 a = p[ia], b = p[i], c = p[ic];
            // A reflex or flat corner cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool blocked = false;
            for (size_t j = 0; j < p.size() && !blocked; ++j)
                if (j != ia && j != i && j != ic && InTriangle(p[j], a, b, c)) blocked = true;
            if (blocked) continue;
            // A sliver is left out of the result, but its point is still removed so the clipping
            // goes on.
            if (std::fabs(Cross(a, b, c)) * 0.5f >= kMinArea) out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-crossing outline: keep what was found
    }
    if (p.size() == 3 && Cross(p[0], p[1], p[2]) * 0.5f >= kMinArea) out.push_back(p);
    return out;
}

// Keeps a reference to the collider's transform, which must outlive the sink.
ShapeSink::ShapeSink(const Transform& collider, Vector2 framePosition, float frameDegrees)
    : _collider(collider),
      _framePosition(framePosition),
      _cos(std::cos(frameDegrees * physics::kDegToRad)),
      _sin(std::sin(frameDegrees * physics::kDegToRad)) {}

// Applies the inverse of the frame's rotation. With the frame at (1,0) turned 90 degrees, world
// point (1,2) becomes (2,0).
Vector2 ShapeSink::ToFrame(Vector2 local) const {
    Vector3 w = _collider.TransformPoint(Vector3(local.x, local.y, 0));
    Vector2 d{w.x - _framePosition.x, w.y - _framePosition.y};
    return {_cos * d.x + _sin * d.y, -_sin * d.x + _cos * d.y};
}

ShapeSink::Placement ShapeSink::placement() const {
    Vector2 o = ToFrame({0, 0});
    return {o, ToFrame({1, 0}) - o, ToFrame({0, 1}) - o, ScaleLength(1)};
}

// A circle stays a circle under uneven scale by taking the larger axis: scale (2,1) turns radius
// 0.5 into 1. Absolute values keep mirrored colliders from giving negative lengths.
float ShapeSink::ScaleLength(float local) const {
    Vector3 s = _collider.lossyScale();
    return local * std::max(std::fabs(s.x), std::fabs(s.y));
}

void ShapeSink::AddCircle(Vector2 localCenter, float localRadius) {
    float r = ScaleLength(localRadius);
    if (r < kMinEdge) return;
    _shapes.push_back({ShapeDesc::Kind::Circle, {ToFrame(localCenter)}, r});
}

// Mapping before splitting matters: a mirrored transform flips the winding, and ConvexPieces turns
// it back.
void ShapeSink::AddPolygon(const std::vector<Vector2>& localPoints, float localRounding) {
    std::vector<Vector2> mapped;
    mapped.reserve(localPoints.size());
    for (Vector2 p : localPoints) mapped.push_back(ToFrame(p));
    float rounding = ScaleLength(localRounding);
    for (auto& piece : ConvexPieces(std::move(mapped), b2_maxPolygonVertices))
        _shapes.push_back({ShapeDesc::Kind::Polygon, std::move(piece), rounding});
}

void ShapeSink::AddPolyline(const std::vector<Vector2>& localPoints) {
    // Writing i + 1 on the left avoids unsigned wrap-around when the list is empty.
    for (size_t i = 0; i + 1 < localPoints.size(); ++i) {
        Vector2 a = ToFrame(localPoints[i]), b = ToFrame(localPoints[i + 1]);
        if (Vector2::Distance(a, b) < kMinEdge) continue;
        _shapes.push_back({ShapeDesc::Kind::Edge, {a, b}, 0});
    }
}

}  // namespace engine
