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
        case ShapeKind::RoundedRect: {
            float r = std::clamp(s.radius, 0.0f, std::min(w, h) / 2);
            Vector2 q{std::fabs(p.x - c.x) - (w / 2 - r), std::fabs(p.y - c.y) - (h / 2 - r)};
            Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - r;
        }
        case ShapeKind::Circle:
            return (p - c).magnitude() - std::min(w, h) / 2;
        case ShapeKind::Ring: {
            float outer = std::min(w, h) / 2;
            float t = std::clamp(s.thickness, 0.0f, outer);
            return std::fabs((p - c).magnitude() - (outer - t / 2)) - t / 2;
        }
        case ShapeKind::Triangle: {
            // Apex at the top middle, base along the bottom edge.
            const Vector2 v[3] = {{w / 2, h}, {w, 0}, {0, 0}};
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
            if (a == Vector2::zero && b == Vector2::zero)
                a = {t / 2, h / 2}, b = {w - t / 2, h / 2};
            Vector2 ab = b - a;
            float len2 = ab.sqrMagnitude();
            float k = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            return (p - (a + ab * k)).magnitude() - t / 2;
        }
    }
    return 1;
}

}  // namespace

void DrawShape(Sprite& target, const ShapeStyle& style) {
    const float w = static_cast<float>(target.width());
    const float h = static_cast<float>(target.height());
    std::vector<uint8_t>& px = target.mutablePixels();
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            // Pixel centres; row 0 of the buffer is the top.
            Vector2 p{x + 0.5f, h - (y + 0.5f)};
            float coverage = std::clamp(0.5f - Distance(style, p, w, h), 0.0f, 1.0f);
            size_t i = (static_cast<size_t>(y) * target.width() + x) * 4;
            px[i] = style.color.r;
            px[i + 1] = style.color.g;
            px[i + 2] = style.color.b;
            px[i + 3] = static_cast<uint8_t>(std::lround(coverage * style.color.a));
        }
    }
}

}  // namespace engine
