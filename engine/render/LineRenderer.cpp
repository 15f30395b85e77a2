/*
 * Stores a line's points and turns them into a triangle mesh. StrokeLine collects the points in
 * world space, drops z and passes them to StrokePolyline. That filters the points, measures the
 * segments, and then settles at each point where the neighbouring segments' corners lie, adding a
 * fan for round joins. Only after that can it emit one quad per segment, since a quad needs the
 * corners from both its ends.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/ComponentAccess.h"

namespace engine {

namespace {

// A mitre reaches at most this many half widths from its point.
constexpr float kMitreLimit = 4;
// Round joins step at most this angle.
constexpr float kRoundStep = 0.39f;

// A quarter turn counter-clockwise, so it points to the left of the direction: (1,0) gives (0,1).
Vector2 Normal(Vector2 d) { return {-d.y, d.x}; }

bool CheckIndex(const LineRenderer& line, int index) {
    if (index >= 0 && index < line.positionCount()) return true;
    Debug::LogError("Render", "LineRenderer position index " + std::to_string(index) +
                                  " is out of range (count " +
                                  std::to_string(line.positionCount()) + ") on '" +
                                  line.DisplayName() + "'");
    return false;
}
}  // namespace

// Negative counts are clamped, as resize would read them as a huge unsigned size.
void LineRenderer::SetPositionCount(int count) { _positions.resize(count < 0 ? 0 : count); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (CheckIndex(*this, index)) _positions[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return CheckIndex(*this, index) ? _positions[index] : Vector3{};
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) { _positions = positions; }

Vector3 LineRenderer::GetWorldPosition(int index) const {
    // A bad index yields zero, which in local mode is still transformed and ends up at the
    // transform's position.
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

LineMesh StrokePolyline(const std::vector<Vector2>& input, bool loop, float startWidth,
                        float endWidth, Color startColor, Color endColor) {
    std::vector<Vector2> p;
    for (Vector2 q : input) {
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
        // Compares with the last point kept, not the last one read, so a run of tiny steps is
        // still followed once it adds up. The squared limit means a distance of 1e-6 and keeps
        // zero-length segments out of the division below.
        if (!p.empty() && (q - p.back()).sqrMagnitude() < 1e-12f) continue;
        p.push_back(q);
    }
    if (loop && p.size() > 2 && (p.front() - p.back()).sqrMagnitude() < 1e-12f) p.pop_back();
    LineMesh mesh;
    if (p.size() < 2) return mesh;
    // Two points cannot enclose anything, so they stay an open line even with loop set.
    const bool closed = loop && p.size() > 2;
    // Repeating the first point makes the closing segment an ordinary one: a triangle has m = 4
    // and three segments.
    if (closed) p.push_back(p.front());
    const int m = static_cast<int>(p.size());
    const int segments = m - 1;
    std::vector<Vector2> dir(static_cast<size_t>(segments));
    std::vector<float> len(static_cast<size_t>(segments));
    for (int s = 0; s < segments; ++s) {
        Vector2 d = p[static_cast<size_t>(s + 1)] - p[static_cast<size_t>(s)];
        len[static_cast<size_t>(s)] = d.magnitude();
        dir[static_cast<size_t>(s)] = d / len[static_cast<size_t>(s)];
    }
    // The blend runs by point index, not by distance: three points sit at 0, 0.5 and 1 however
    // they are spaced.
    auto at = [&](int i) { return static_cast<float>(i) / static_cast<float>(m - 1); };
    auto halfWidth = [&](int i) {
        // The absolute value keeps left and right from swapping when a width is negative.
        return std::fabs(startWidth + (endWidth - startWidth) * at(i)) / 2;
    };
    auto colorAt = [&](int i) { return Color::Lerp(startColor, endColor, at(i)); };
    auto add = [&](Vector2 q, Color c) {
        mesh.vertices.push_back({q, c});
        return static_cast<int>(mesh.vertices.size()) - 1;
    };
    // Where each segment starts and ends on its left and right side.
    struct Ends {
        Vector2 left, right;
    };
    std::vector<Ends> begin(static_cast<size_t>(segments)), end(static_cast<size_t>(segments));
    for (int i = 0; i < m; ++i) {
        if (closed && i == m - 1) break;  // the first point's join closes the loop
        // The segments arriving at and leaving this point, or -1 at an open end. In a closed
        // triangle, point 0 has in = 2 and out = 0.
        const int in = i > 0 ? i - 1 : (closed ? segments - 1 : -1);
        const int out = i < segments ? i : (closed ? 0 : -1);
        const Vector2 q = p[static_cast<size_t>(i)];
        const float h = halfWidth(i);
        // An open end is cut square, with its corners straight out along the normal of its one
        // segment.
        if (in < 0 || out < 0) {
            Vector2 n = Normal(dir[static_cast<size_t>(in < 0 ? out : in)]) * h;
            if (out >= 0) begin[static_cast<size_t>(out)] = {q + n, q - n};
            if (in >= 0) end[static_cast<size_t>(in)] = {q + n, q - n};
            continue;
        }
        const Vector2 d0 = dir[static_cast<size_t>(in)], d1 = dir[static_cast<size_t>(out)];
        const Vector2 n0 = Normal(d0), n1 = Normal(d1);
        // The dot product is the cosine of the turn, and the half-angle formula gives the cosine
        // of half of it. A 90 degree turn gives 0.707, so reach is 1.41 h and along is h.
        const float cosHalf = std::sqrt(std::max(0.0f, (1 + Vector2::Dot(n0, n1)) / 2));
        // A line folding straight back has cosHalf near 0; the guard avoids the division, and the
        // limit below then rejects the mitre.
        const float reach = cosHalf > 1e-4f ? h / cosHalf : 0;
        // How far the inner mitre corner runs back along each segment.
        const float along = std::sqrt(std::max(0.0f, reach * reach - h * h));
        // A limit of 4 needs cosHalf of at least 0.25, a turn of up to about 151 degrees. The
        // length test stops the inner corner from running past the far end of a short segment.
        const bool mitre =
            cosHalf * kMitreLimit >= 1 &&
            along <= std::min(len[static_cast<size_t>(in)], len[static_cast<size_t>(out)]);
        if (mitre) {
            Vector2 k = (n0 + n1).normalized() * reach;
            // Both segments share the same two corners, so their quads meet without gap or
            // overlap.
            end[static_cast<size_t>(in)] = begin[static_cast<size_t>(out)] = {q + k, q - k};
            continue;
        }
        // Without a mitre each segment ends square; the two overlap on the inner side and leave a
        // wedge open on the outer side for the fan.
        end[static_cast<size_t>(in)] = {q + n0 * h, q - n0 * h};
        begin[static_cast<size_t>(out)] = {q + n1 * h, q - n1 * h};
        // A round join fills the outer side: the right one on a left turn.
        const float side = Vector2::Dot(Normal(d0), d1) > 0 ? -1.0f : 1.0f;
        const float a0 = std::atan2(n0.y * side, n0.x * side);
        float sweep = std::atan2(n1.y * side, n1.x * side) - a0;
        // The difference of two atan2 results can exceed half a turn, so it is wrapped to take the
        // short way: from 170 to -170 degrees is -340, which becomes 20.
        const float pi = 3.14159265f;
        while (sweep > pi) sweep -= 2 * pi;
        while (sweep < -pi) sweep += 2 * pi;
        // A 90 degree turn is 1.57 / 0.39 = 4.03, rounded up to 5 steps. At least one step is
        // made, however slight the turn.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kRoundStep)));
        const Color c = colorAt(i);
        const int centre = add(q, c);
        int last = add(q + Vector2(std::cos(a0), std::sin(a0)) * h, c);
        for (int k = 1; k <= steps; ++k) {
            float a = a0 + sweep * static_cast<float>(k) / static_cast<float>(steps);
            int next = add(q + Vector2(std::cos(a), std::sin(a)) * h, c);
            // The triangles wind with the sweep: counter-clockwise on a left turn, clockwise on a
            // right one, while the segment quads are counter-clockwise.
            for (int v : {centre, last, next}) mesh.indices.push_back(v);
            last = next;
        }
    }
    // Each segment gets four vertices of its own, split into two triangles along the l0 to r1
    // diagonal.
    for (int s = 0; s < segments; ++s) {
        const Ends &b = begin[static_cast<size_t>(s)], &e = end[static_cast<size_t>(s)];
        const Color cb = colorAt(s), ce = colorAt(s + 1);
        int l0 = add(b.left, cb), r0 = add(b.right, cb), l1 = add(e.left, ce),
            r1 = add(e.right, ce);
        for (int v : {l0, r0, r1, l0, r1, l1}) mesh.indices.push_back(v);
    }
    return mesh;
}

// Points are transformed before z is dropped, but widths are used as they are, so the transform's
// scale does not thicken the line.
LineMesh StrokeLine(const LineRenderer& line) {
    std::vector<Vector2> points;
    points.reserve(static_cast<size_t>(line.positionCount()));
    for (int i = 0; i < line.positionCount(); ++i) {
        Vector3 q = line.GetWorldPosition(i);
        points.push_back({q.x, q.y});
    }
    return StrokePolyline(points, line.loop, line.startWidth, line.endWidth, line.startColor,
                          line.endColor);
}

void LineRenderer::Register(TypeRegistry& r) {
    r.Add<LineRenderer>("LineRenderer")
        .Base<Renderer>()
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("positions", &LineRenderer::_positions);
    // Reads through this accessor return the start colour, while writes set both ends.
    AddColorAccess<LineRenderer>();
}

}  // namespace engine
