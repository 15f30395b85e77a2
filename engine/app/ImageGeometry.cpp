/*
 * Builds the vertices and triangle indices that show a sprite in a rectangle as one stretched
 * quad, a partial fill, nine slices or repeated tiles. Straight shapes are appended through
 * AddQuad. A radial fill clips the unit square to the swept wedge, scales the result to the
 * rectangle and appends it through AddFan. Unit-square points double as texture coordinates, so a
 * fill uncovers the sprite rather than squeezing it.
 */
#include "engine/app/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// More tiles than this are drawn larger rather than one by one.
constexpr int kMostTiles = 4096;

using Polygon = std::vector<Vector2>;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Repeated corners make degenerate triangles, which renderers may take for other shapes.
void Keep(Polygon& out, Vector2 p) {
    if (out.empty() || (out.back() - p).sqrMagnitude() >= 1e-12f) out.push_back(p);
}

// Keeps the part of a convex polygon on the left of the ray from `c` along `d`.
Polygon ClipLeftOf(const Polygon& in, Vector2 c, Vector2 d) {
    Polygon out;
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 p = in[i], q = in[(i + 1) % n];
        float fp = Cross(d, p - c), fq = Cross(d, q - c);
        if (fp >= 0) Keep(out, p);
        // The cross product changes linearly along the edge, so fp = 1 and fq = -3 cut it a
        // quarter of the way from p to q. The signs differ here, so the divisor is not zero.
        if ((fp >= 0) != (fq >= 0)) Keep(out, p + (q - p) * (fp / (fp - fq)));
    }
    while (out.size() > 1 && (out.front() - out.back()).sqrMagnitude() < 1e-12f) out.pop_back();
    return out;
}

Vector2 Direction(float angle) { return {std::cos(angle), std::sin(angle)}; }

// Unit-square polygon to rectangle vertices: the square is the sprite's uv space.
std::vector<ImageVertex> Place(const Polygon& unit, Rect rect) {
    std::vector<ImageVertex> out;
    out.reserve(unit.size());
    for (Vector2 p : unit)
        out.push_back({{rect.x + p.x * rect.width, rect.y + p.y * rect.height}, p});
    return out;
}

// Where a radial fill turns and which way its middle points, by method and origin.
void RadialFrame(FillMethod method, int origin, Vector2& centre, float& middle, float& total) {
    // Wraps any origin into 0..3, negative ones included: -1 becomes 3 and 5 becomes 1. The tables
    // below are indexed without a further check.
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case FillMethod::Radial90: {
            const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float middles[4] = {45, -45, -135, 135};
            centre = corners[origin];
            middle = middles[origin] * kPi / 180;
            total = kPi / 2;
            return;
        }
        case FillMethod::Radial180: {
            const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float middles[4] = {90, 0, -90, 180};
            centre = edges[origin];
            middle = middles[origin] * kPi / 180;
            total = kPi;
            return;
        }
        default: {
            // The sweep starts on the ray towards the origin edge: bottom, right, top, left.
            const float starts[4] = {-90, 0, 90, 180};
            centre = {0.5f, 0.5f};
            // Half a turn back from the start ray, because FilledImageMesh goes total / 2 to
            // either side of the middle to find where the sweep begins. Origin 0 gives -270
            // degrees, so a clockwise fill begins at -90 and a counter-clockwise one at -450, the
            // same ray.
            middle = starts[origin] * kPi / 180 - kPi;
            total = 2 * kPi;
            return;
        }
    }
}

}  // namespace

void ImageMesh::AddQuad(Rect box, Rect uv) {
    int base = static_cast<int>(vertices.size());
    vertices.push_back({{box.xMin(), box.yMin()}, {uv.xMin(), uv.yMin()}});
    vertices.push_back({{box.xMin(), box.yMax()}, {uv.xMin(), uv.yMax()}});
    vertices.push_back({{box.xMax(), box.yMax()}, {uv.xMax(), uv.yMax()}});
    vertices.push_back({{box.xMax(), box.yMin()}, {uv.xMax(), uv.yMin()}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void ImageMesh::AddFan(const std::vector<ImageVertex>& polygon) {
    // A wedge clipped down to a point or a line leaves fewer than three corners and adds nothing.
    if (polygon.size() < 3) return;
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        for (int k : {0, i, i + 1}) indices.push_back(base + k);
}

ImageMesh SimpleImageMesh(Rect rect) {
    ImageMesh m;
    m.AddQuad(rect, Rect(0, 0, 1, 1));
    return m;
}

ImageMesh FilledImageMesh(Rect rect, FillMethod method, int origin, bool clockwise, float amount) {
    ImageMesh m;
    if (!(amount > 0)) return m;
    amount = std::min(amount, 1.0f);
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        const bool fromEnd = origin != 0;
        Rect part(0, 0, 1, 1);
        if (method == FillMethod::Horizontal) {
            part.width = amount;
            if (fromEnd) part.x = 1 - amount;
        } else {
            part.height = amount;
            if (fromEnd) part.y = 1 - amount;
        }
        m.AddQuad(Rect(rect.x + part.x * rect.width, rect.y + part.y * rect.height,
                       part.width * rect.width, part.height * rect.height),
                  part);
        return m;
    }
    Vector2 centre;
    float middle = 0, total = 0;
    RadialFrame(method, origin, centre, middle, total);
    // Radial90 at origin 0 with amount 0.5 sweeps 45 of 90 degrees around a middle of 45:
    // counter-clockwise it covers 0 to 45, clockwise 45 to 90.
    const float sweep = total * amount;
    // The swept wedge runs counter-clockwise from `from`; a clockwise fill ends where it starts.
    const float from = clockwise ? middle + total / 2 - sweep : middle - total / 2;
    const Polygon square = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Convex pieces of at most half a turn each.
    const int pieces = sweep > kPi ? 2 : 1;
    for (int i = 0; i < pieces; ++i) {
        float a = from + sweep * static_cast<float>(i) / static_cast<float>(pieces);
        float b = from + sweep * static_cast<float>(i + 1) / static_cast<float>(pieces);
        // The wedge is what lies left of ray a and right of ray b; the second clip negates b's
        // direction to keep that right side. Two half-planes can describe at most half a turn, so
        // a 270 degree sweep becomes two fans of 135.
        Polygon p = ClipLeftOf(square, centre, Direction(a));
        p = ClipLeftOf(p, centre, Direction(b) * -1.0f);
        m.AddFan(Place(p, rect));
    }
    return m;
}

ImageMesh SlicedImageMesh(Rect rect, Vector4 border, Vector4 uvBorder) {
    ImageMesh m;
    // Borders wider than the rectangle shrink in proportion, so the corners still meet.
    auto fit = [](float a, float b, float room) {
        float sum = a + b;
        // Borders of 30 and 10 in a room of 20 scale by 0.5 to 15 and 5. A negative room counts as
        // zero, and the sum > 0 test prevents a division by zero.
        float k = sum > room && sum > 0 ? std::max(room, 0.0f) / sum : 1.0f;
        return Vector2(a * k, b * k);
    };
    Vector2 bx = fit(border.x, border.z, rect.width);
    Vector2 by = fit(border.y, border.w, rect.height);
    const float xs[4] = {rect.xMin(), rect.xMin() + bx.x, rect.xMax() - bx.y, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + by.x, rect.yMax() - by.y, rect.yMax()};
    // A border wider than its sprite is read as meeting in the middle.
    Vector2 bu = fit(uvBorder.x, uvBorder.z, 1), bv = fit(uvBorder.y, uvBorder.w, 1);
    const float us[4] = {0, bu.x, 1 - bu.y, 1};
    const float vs[4] = {0, bv.x, 1 - bv.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A zero border makes a strip of no size. Such cells are skipped, so without borders
            // only the centre quad remains.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            m.AddQuad(Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                      Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]));
        }
    return m;
}

ImageMesh TiledImageMesh(Rect rect, Vector2 tile) {
    ImageMesh m;
    if (rect.width <= 0 || rect.height <= 0) return m;
    if (!(tile.x > 0) || !(tile.y > 0)) return SimpleImageMesh(rect);
    float cols = std::ceil(rect.width / tile.x), rows = std::ceil(rect.height / tile.y);
    if (cols * rows > static_cast<float>(kMostTiles)) {
        float grow = std::sqrt(cols * rows / static_cast<float>(kMostTiles));
        // Growing both sides by the square root divides the count by the whole excess: 128 by 128
        // tiles are four times too many, so tiles double in size and 64 by 64 remain.
        tile = tile * grow;
        cols = std::ceil(rect.width / tile.x);
        rows = std::ceil(rect.height / tile.y);
    }
    for (int j = 0; j < static_cast<int>(rows); ++j)
        for (int i = 0; i < static_cast<int>(cols); ++i) {
            float x0 = rect.x + static_cast<float>(i) * tile.x;
            float y0 = rect.y + static_cast<float>(j) * tile.y;
            float x1 = std::min(x0 + tile.x, rect.xMax()), y1 = std::min(y0 + tile.y, rect.yMax());
            if (x1 <= x0 || y1 <= y0) continue;
            // A cut tile shows only the matching part of the sprite: with width 100 and tiles of
            // 40, the third is 20 wide and its u ends at 0.5.
            m.AddQuad(Rect::MinMaxRect(x0, y0, x1, y1),
                      Rect(0, 0, (x1 - x0) / tile.x, (y1 - y0) / tile.y));
        }
    return m;
}

}  // namespace engine
