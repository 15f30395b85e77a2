/*
 * Implements the heavier maths behind the vector, quaternion and colour types: smoothing,
 * spherical interpolation, conversions between rotation forms, HSV and hex colours, and text
 * output. Most quaternion functions widen their floats to Quatd, compute there and return through
 * ToFloat, which also normalizes. Degenerate input such as a zero vector, a zero axis or opposite
 * directions is caught before a division and given a fixed answer. The functions share no mutable
 * state; SmoothDamp keeps its velocity in the caller's variable between calls.
 */
#include "engine/core/Math.h"

#include <cstdio>
#include <ostream>

namespace engine {

namespace {

// Rotation work is done in double so that float inputs come back within float precision.
struct Quatd {
    double x, y, z, w;
};

Quatd ToDouble(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

// Normalizes on the way out, so callers may pass unscaled results; a length near zero has no
// direction and becomes identity.
Quaternion ToFloat(Quatd q) {
    const double m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (m < 1e-30) return Quaternion::identity;
    return {static_cast<float>(q.x / m), static_cast<float>(q.y / m), static_cast<float>(q.z / m),
            static_cast<float>(q.w / m)};
}

// Hamilton product: the combined rotation applies b first and then a, so the order of the
// arguments matters.
Quatd Mul(Quatd a, Quatd b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Degrees into [0, 360); values a float step below 360 read as 0.
float WrapDegrees(double deg) {
    // The result of fmod keeps the sign of its input, so -90 stays -90 and the next line makes it
    // 270. A tiny negative such as -1e-9 would round to 360 as a float, which the later test turns
    // into 0.
    deg = std::fmod(deg, 360.0);
    if (deg < 0.0) deg += 360.0;
    float f = static_cast<float>(deg);
    if (f > 359.9999f) f = 0.0f;
    return f == 0.0f ? 0.0f : f;  // no -0 in the result
}

// Any unit vector at right angles to the unit vector v.
Vector3 AnyPerpendicular(Vector3 v) {
    // The cross product with the x axis vanishes when v lies along it; the y axis is then far from
    // v and serves instead.
    Vector3 axis = Vector3::Cross(Vector3::right, v);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, v);
    return axis.normalized();
}

// Turns the unit vector v by radians about the unit axis k, with k at right angles to v.
Vector3 RotatePerpendicular(Vector3 v, Vector3 k, float radians) {
    // Rodrigues' rotation formula without its term along k, which is zero because v and k are at
    // right angles.
    return v * std::cos(radians) + Vector3::Cross(k, v) * std::sin(radians);
}

std::string Format(const char* fmt, std::initializer_list<double> values) {
    std::string out = "(";
    // The largest float in "%.2f" takes 43 characters with its sign, so 64 are enough.
    char buf[64];
    bool first = true;
    for (double v : values) {
        std::snprintf(buf, sizeof buf, fmt, v);
        if (!first) out += ", ";
        out += buf;
        first = false;
    }
    out += ")";
    return out;
}

// Full precision for test failure output, where two decimals would hide the difference.
constexpr const char* kStreamFormat = "%.9g";
constexpr const char* kTextFormat = "%.2f";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    // Limits speed by limiting distance: a target further off than this is replaced by a nearer
    // one for this step.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // When the step has crossed the real target, it stops there with no velocity left to swing
    // back.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

namespace {
// The same spring as the float version for any vector type. The distance is clamped by length
// rather than per component, so the direction of travel is kept.
template <class V>
V SmoothDampVector(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V originalTarget = target;
    const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const V temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    V output = target + (change + temp) * decay;
    // A positive dot product means the output lies beyond the target as seen from the start, the
    // vector form of the crossing test.
    if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = V::zero;
    }
    return output;
}
}  // namespace

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Turns the direction and blends the length separately: from (1,0,0) to (0,3,0) at t 0.5 the
// direction turns 45 degrees and the length is 2, giving about (1.41, 1.41, 0).
Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float ma = a.magnitude();
    const float mb = b.magnitude();
    if (ma < 1e-6f || mb < 1e-6f) return LerpUnclamped(a, b, t);
    const Vector3 da = a / ma;
    const Vector3 db = b / mb;
    // Rounding can push the dot product of unit vectors just past 1, where acos would return NaN.
    const float angle = std::acos(Mathf::Clamp(Dot(da, db), -1.0f, 1.0f));
    if (angle < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 axis = Cross(da, db);
    // Opposite vectors have no single plane to turn in and their cross product vanishes, so a
    // perpendicular axis is picked.
    axis = axis.sqrMagnitude() < 1e-12f ? AnyPerpendicular(da) : axis.normalized();
    return RotatePerpendicular(da, axis, angle * t) * Mathf::LerpUnclamped(ma, mb, t);
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float mc = current.magnitude();
    const float mt = target.magnitude();
    // A vector of almost no length has no direction to turn, so only the straight-line move is
    // made.
    if (mc < 1e-6f || mt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 dc = current / mc;
    const Vector3 dt = target / mt;
    const float angle = std::acos(Mathf::Clamp(Dot(dc, dt), -1.0f, 1.0f));
    const float magnitude = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
    // Within reach the target's own direction is used, so rotation leaves no rounding error at the
    // end.
    if (angle <= maxRadiansDelta) return dt * magnitude;
    // A negative step turns away, but no further than the opposite direction.
    const float step = Mathf::Max(maxRadiansDelta, angle - Mathf::PI);
    Vector3 axis = Cross(dc, dt);
    axis = axis.sqrMagnitude() < 1e-12f ? AnyPerpendicular(dc) : axis.normalized();
    // With current (1,0,0), target (0,1,0) and a delta of -3, the step is limited to 1.571 - 3.142
    // = -1.571 and the result points along (0,-1,0).
    return RotatePerpendicular(dc, axis, step) * magnitude;
}

// Applies z first, then x, then y, about fixed axes. Quaternions hold half angles, so a y of 90
// alone gives about (0, 0.707, 0, 0.707). eulerAngles relies on this same order.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const double hx = xDeg * kDeg2Rad * 0.5;
    const double hy = yDeg * kDeg2Rad * 0.5;
    const double hz = zDeg * kDeg2Rad * 0.5;
    const Quatd qx{std::sin(hx), 0.0, 0.0, std::cos(hx)};
    const Quatd qy{0.0, std::sin(hy), 0.0, std::cos(hy)};
    const Quatd qz{0.0, 0.0, std::sin(hz), std::cos(hz)};
    return ToFloat(Mul(Mul(qy, qx), qz));
}

Vector3 Quaternion::eulerAngles() const {
    Quatd q = ToDouble(*this);
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n < 1e-30) return Vector3::zero;
    // The matrix formulas below hold only for a unit quaternion.
    q = {q.x / n, q.y / n, q.z / n, q.w / n};
    // Rotation matrix entries; the matrix is Ry * Rx * Rz.
    const double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    const double m02 = 2.0 * (q.x * q.z + q.y * q.w);
    const double m10 = 2.0 * (q.x * q.y + q.z * q.w);
    const double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double m12 = 2.0 * (q.y * q.z - q.x * q.w);
    const double m20 = 2.0 * (q.x * q.z - q.y * q.w);
    const double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    // This root is the absolute cosine of x, so x is always read between -90 and 90 before
    // wrapping. Euler(100, 0, 0) therefore comes back as (80, 180, 180), the same rotation in
    // other numbers.
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ex = std::atan2(-m12, cosX);
    double ey;
    double ez;
    // Below this limit, about 0.03 degrees from vertical, the entries used for y and z are too
    // close to zero to give reliable angles.
    if (cosX > 5e-4) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z takes none.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const double len =
        std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (len < 1e-15) return identity;
    const double half = angleDeg * kDeg2Rad * 0.5;
    // Dividing by the length here lets callers pass an axis that is not a unit vector.
    const double s = std::sin(half) / len;
    return ToFloat({axis.x * s, axis.y * s, axis.z * s, std::cos(half)});
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    const Quaternion q = normalized();
    const double w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    // The angle runs from 0 to 360, since a negative w gives a half angle above 90 degrees.
    angleDeg = static_cast<float>(2.0 * std::acos(w) * kRad2Deg);
    const double s = std::sqrt(1.0 - w * w);
    // The vector part has length s; with almost no turn, or a full one, it gives no axis and the x
    // axis is returned.
    if (s < 1e-6) {
        axis = Vector3::right;
        return;
    }
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s),
                   static_cast<float>(q.z / s));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Gives exactly 0 for equal rotations, the value RotateTowards tests before it divides.
    if (a == b) return 0.0f;
    const Quatd an = ToDouble(a.normalized());
    const Quatd bn = ToDouble(b.normalized());
    // Relative rotation conj(a) * b; its half-angle comes from atan2 for accuracy near 0.
    const Quatd rel = Mul({-an.x, -an.y, -an.z, an.w}, bn);
    const double v = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
    // A quaternion and its negative are the same rotation, so the absolute w keeps the angle
    // between 0 and 180.
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(rel.w)) * kRad2Deg);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    const Quatd p = ToDouble(a.normalized());
    Quatd q = ToDouble(b.normalized());
    double dot = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
    if (dot < 0.0) {  // take the shorter way round
        // Negating all four parts leaves the rotation unchanged but puts it on the same side as p.
        q = {-q.x, -q.y, -q.z, -q.w};
        dot = -dot;
    }
    double wp;
    double wq;
    // Here theta is below about 0.001 radians and dividing by its sine would lose precision;
    // linear weights differ negligibly.
    if (dot > 0.9999995) {
        wp = 1.0 - t;
        wq = t;
    } else {
        const double theta = std::acos(dot);
        const double s = std::sin(theta);
        // With theta at 60 degrees and t 0.5, both weights are 0.5 / 0.866, about 0.577.
        wp = std::sin((1.0 - t) * theta) / s;
        wq = std::sin(t * theta) / s;
    }
    return ToFloat(
        {wp * p.x + wq * q.x, wp * p.y + wq * q.y, wp * p.z + wq * q.z, wp * p.w + wq * q.w});
}

// Blends along a straight line and normalizes afterwards, which skips the trigonometry of the
// slerp but does not turn at an even rate.
Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    const Quatd p = ToDouble(a);
    Quatd q = ToDouble(b);
    if (p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w < 0.0) q = {-q.x, -q.y, -q.z, -q.w};
    return ToFloat({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t,
                    p.w + (q.w - p.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and 30 allowed, t is 1/3; the cap at 1 prevents overshoot, while a
    // negative delta turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    // The order of the operands sets the handedness: up (0,1,0) with f (0,0,1) gives (1,0,0).
    Vector3 r = Vector3::Cross(up, f);
    // With up along forward there is no roll to honour; turn the shortest way instead.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    r = r.normalized();
    // Recomputed from f and r, so up need not be at right angles to forward; it only settles the
    // roll.
    const Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are the local axes r, u, f.
    const double m00 = r.x, m01 = u.x, m02 = f.x;
    const double m10 = r.y, m11 = u.y, m12 = f.y;
    const double m20 = r.z, m21 = u.z, m22 = f.z;
    const double trace = m00 + m11 + m22;
    Quatd q;
    // Each branch takes a root for one component and divides by s, four times that component, so
    // the choice avoids a divisor near zero. Facing (0,0,-1) with up (0,1,0) has trace -1 and m11
    // largest: s is 4 and the result (0,1,0,0), a half turn about y.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return ToFloat(q);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    const float dot = Vector3::Dot(a, b);
    // For opposite vectors both the cross product and 1 + dot vanish, so a half turn about a
    // perpendicular axis is built directly, with w at cos 90 degrees.
    if (dot < -1.0f + 1e-6f) {
        const Vector3 axis = AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way construction: the quaternion (a x b, 1 + a.b) normalized.
    const Vector3 c = Vector3::Cross(a, b);
    // From (1,0,0) to (0,1,0) this is (0,0,1,1), normalized to 90 degrees about z.
    return ToFloat({c.x, c.y, c.z, 1.0 + dot});
}

// Hue comes out in [0, 1] rather than degrees, and alpha is ignored. For (1, 0, 0.5) the sector is
// -0.5, so h is -0.083 and wraps to about 0.917.
void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float maxC = Mathf::Max({rgb.r, rgb.g, rgb.b});
    const float minC = Mathf::Min({rgb.r, rgb.g, rgb.b});
    const float delta = maxC - minC;
    v = maxC;
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    // Greys have no hue, and delta would be a zero divisor below.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    if (maxC == rgb.r)
        sector = (rgb.g - rgb.b) / delta;
    else if (maxC == rgb.g)
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    else
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    h = sector / 6.0f;
    if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    const float scaled = Mathf::Repeat(h, 1.0f) * 6.0f;
    // The remainder maps a scaled hue that rounds up to 6 back to sector 0.
    const int sector = static_cast<int>(std::floor(scaled)) % 6;
    const float f = scaled - std::floor(scaled);
    // Across a sector p is the lowest channel, q falls and t rises. With h 0.25 and s and v at 1,
    // scaled is 1.5, so sector 1 returns (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

std::string Color::ToHex() const {
    const Color32 c(*this);
    // Eight digits and the terminating zero.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buf;
}

// Accepts RRGGBB or RRGGBBAA with an optional leading #; on failure out is left untouched.
bool Color::FromHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

std::string Vector2::ToString() const { return Format(kTextFormat, {x, y}); }
std::string Vector3::ToString() const { return Format(kTextFormat, {x, y, z}); }
std::string Vector4::ToString() const { return Format(kTextFormat, {x, y, z, w}); }
std::string Quaternion::ToString() const { return Format(kTextFormat, {x, y, z, w}); }
std::string Color::ToString() const { return "RGBA" + Format(kTextFormat, {r, g, b, a}); }
std::string Color32::ToString() const {
    // Multiplying by 1.0 makes doubles, since a braced list of doubles rejects integer variables
    // as narrowing.
    return "RGBA" + Format("%.0f", {1.0 * r, 1.0 * g, 1.0 * b, 1.0 * a});
}

std::string Rect::ToString() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", x, y, width,
                  height);
    return buf;
}

// Nine significant digits are enough to tell any two different float values apart.
std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << Format(kStreamFormat, {v.x, v.y});
}
std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << Format(kStreamFormat, {v.x, v.y, v.z});
}
std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << Format(kStreamFormat, {v.x, v.y, v.z, v.w});
}
std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << Format(kStreamFormat, {q.x, q.y, q.z, q.w});
}
std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA" << Format(kStreamFormat, {c.r, c.g, c.b, c.a});
}
std::ostream& operator<<(std::ostream& os, const Color32& c) { return os << c.ToString(); }
// Uses the stream's own number format and precision, unlike the vector types above.
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height
              << ")";
}

}  // namespace engine
