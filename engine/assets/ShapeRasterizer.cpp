/*
 * Draws shapes from signed distances and enlarges pictures while keeping their outlines sharp.
 * DrawShape measures each pixel centre's distance to the shape's edge and turns it into alpha.
 * DrawShapeAt first scales the style's pixel measures and then runs the same drawing on a
 * temporary sprite, so a larger copy gets a fresh edge instead of a stretched one. ScaleUpSharp is
 * for pictures that exist only as pixels: it interpolates them and then steepens the alpha. Shape
 * geometry has y pointing up, while the buffers start at the top row.
 */
#include "engine/assets/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Signed distance in pixels from p to the shape's edge; negative inside.
float Distance(const ShapeStyle& s, Vector2 p, float w, float h) {
    const Vector2 c{w / 2, h / 2};
    switch (s.kind) {
        case ShapeKind::Rect: {
            Vector2 q{std::fabs(p.x - c.x) - w / 2, std::fabs(p.y - c.y) - h / 2};
            return std::max(q.x, q.y);
        }
        // The distance to a box shrunk by r on each side, less r. For 64x64 and r = 8 the inner
        // half size is 24, so at the outer corner q is (8, 8) and the result about 11.3 - 8 = 3.3,
        // outside the rounding.
        case ShapeKind::RoundedRect: {
            // A radius above half the shorter side would make the inner box negative.
            float r = std::clamp(s.radius, 0.0f, std::min(w, h) / 2);
            Vector2 q{std::fabs(p.x - c.x) - (w / 2 - r), std::fabs(p.y - c.y) - (h / 2 - r)};
            Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - r;
        }
        case ShapeKind::Circle:
            return (p - c).magnitude() - std::min(w, h) / 2;
        // A band of width t around a centre line set t / 2 inside the outer edge. For 64x64 and t
        // = 4 the line is at radius 30, and the distance is zero at 28 and 32.
        case ShapeKind::Ring: {
            float outer = std::min(w, h) / 2;
            float t = std::clamp(s.thickness, 0.0f, outer);
            return std::fabs((p - c).magnitude() - (outer - t / 2)) - t / 2;
        }
        case ShapeKind::Triangle: {
            // Apex at the top middle, base along the bottom edge.
            const Vector2 v[3] = {{w / 2, h}, {w, 0}, {0, 0}};
            // Starts below any real distance. The largest of the three edge distances wins, so a
            // point is inside only when it is behind every edge.
            float d = -1e9f;
            for (int i = 0; i < 3; ++i) {
                Vector2 a = v[i], b = v[(i + 1) % 3];
                Vector2 e = b - a;
                Vector2 n = Vector2(-e.y, e.x).normalized();  // outward for clockwise order
                d = std::max(d, Vector2::Dot(p - a, n));
            }
            return d;
        }
        case ShapeKind::Line: {
            float t = std::max(s.thickness, 0.0f);
            Vector2 a = s.from, b = s.to;
            // The default line stops t / 2 short of each side so that its round ends just touch
            // the border: x from 2 to 62 for width 64 and thickness 4.
            if (a == Vector2::zero && b == Vector2::zero)
                a = {t / 2, h / 2}, b = {w - t / 2, h / 2};
            Vector2 ab = b - a;
            float len2 = ab.sqrMagnitude();
            // k is the nearest point along the line, held to 0..1 so the ends come out round. A
            // line of zero length would divide by zero, so it uses k = 0 and becomes a dot.
            float k = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            return (p - (a + ab * k)).magnitude() - t / 2;
        }
    }
    // A kind outside the enum is 1 pixel away everywhere, which DrawShape turns into zero
    // coverage.
    return 1;
}

}  // namespace

// Overwrites every pixel instead of blending. Colour is stored even where coverage is zero, so
// only alpha changes across the edge.
void DrawShape(Sprite& target, const ShapeStyle& style) {
    const float w = static_cast<float>(target.width());
    const float h = static_cast<float>(target.height());
    std::vector<uint8_t>& px = target.mutablePixels();
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            // Pixel centres; row 0 of the buffer is the top.
            Vector2 p{x + 0.5f, h - (y + 0.5f)};
            // Distance -0.5 or less is full coverage, 0 is half and 0.5 or more is none, which
            // makes the soft edge one pixel wide.
            float coverage = std::clamp(0.5f - Distance(style, p, w, h), 0.0f, 1.0f);
            size_t i = (static_cast<size_t>(y) * target.width() + x) * 4;
            px[i] = style.color.r;
            px[i + 1] = style.color.g;
            px[i + 2] = style.color.b;
            px[i + 3] = static_cast<uint8_t>(std::lround(coverage * style.color.a));
        }
    }
}

void DrawShapeAt(const ShapeStyle& style, int baseWidth, int baseHeight, int width, int height,
                 std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return;
    const float kx = baseWidth > 0 ? static_cast<float>(width) / static_cast<float>(baseWidth) : 1;
    const float ky =
        baseHeight > 0 ? static_cast<float>(height) / static_cast<float>(baseHeight) : 1;
    ShapeStyle scaled = style;
    // Radius and thickness take the smaller factor so corners and strokes stay even: 64x64 to
    // 128x256 turns radius 8 into 16, while line ends scale by 2 in x and 4 in y. Ends left at
    // zero stay zero and still mean the default line.
    scaled.radius *= std::min(kx, ky);
    scaled.thickness *= std::min(kx, ky);
    scaled.from = {style.from.x * kx, style.from.y * ky};
    scaled.to = {style.to.x * kx, style.to.y * ky};
    Sprite target("", width, height);
    DrawShape(target, scaled);
    rgba = target.pixels();
}

void ScaleUpSharp(const Sprite& from, int width, int height, std::vector<uint8_t>& rgba) {
    const int sw = from.width(), sh = from.height();
    rgba.assign(
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4, 0);
    if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0) return;
    const std::vector<uint8_t>& src = from.pixels();
    // Bilinear alpha spreads an edge over `k` pixels; steepening it by k brings it back to one.
    const float k = std::max(1.0f, std::min(static_cast<float>(width) / static_cast<float>(sw),
                                            static_cast<float>(height) / static_cast<float>(sh)));
    // Neighbours beyond the border repeat the edge pixel, so x0 = -1 and x0 + 1 = sw can be asked
    // for.
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, sw - 1);
        y = std::clamp(y, 0, sh - 1);
        return &src[(static_cast<size_t>(y) * static_cast<size_t>(sw) + static_cast<size_t>(x)) *
                    4];
    };
    // Maps output pixel centres to source positions: 64 rows drawn as 256 put row 0 at -0.375, so
    // y0 is -1 and ty is 0.625.
    for (int y = 0; y < height; ++y) {
        float fy =
            (static_cast<float>(y) + 0.5f) * static_cast<float>(sh) / static_cast<float>(height) -
            0.5f;
        int y0 = static_cast<int>(std::floor(fy));
        float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            float fx = (static_cast<float>(x) + 0.5f) * static_cast<float>(sw) /
                           static_cast<float>(width) -
                       0.5f;
            int x0 = static_cast<int>(std::floor(fx));
            float tx = fx - static_cast<float>(x0);
            const uint8_t* p[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
            const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
            float acc[4] = {0, 0, 0, 0};
            for (int i = 0; i < 4; ++i) {
                float a = w[i] * p[i][3];
                acc[0] += a * p[i][0];
                acc[1] += a * p[i][1];
                acc[2] += a * p[i][2];
                acc[3] += a;
            }
            uint8_t* o = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                                static_cast<size_t>(x)) *
                               4];
            // Nothing visible contributes here; the pixel keeps the zeros assigned above, and the
            // division below is avoided.
            if (acc[3] <= 0) continue;
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<uint8_t>(std::clamp(acc[c] / acc[3], 0.0f, 255.0f));
            // Steepened around one half, so the outline stays in place: with k = 4, alpha 0.6
            // becomes 0.9, 0.5 stays and 0.375 or less becomes 0.
            float alpha = std::clamp((acc[3] / 255.0f - 0.5f) * k + 0.5f, 0.0f, 1.0f);
            o[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
}

}  // namespace engine
