/*
 * Supplies the arithmetic for positions, rotations, colours and rectangular areas as small value
 * types whose operators return new copies. The scalar helpers in Mathf sit at the bottom: the Lerp
 * of each vector, rotation and colour type clamps its blend factor there, then hands over to its
 * own LerpUnclamped. Implicit conversions link the vector types to one another and the float
 * colour to the byte colour, so a value can change type without a visible call and lose components
 * or precision on the way down. Inline bodies use the types defined above them, such as Vector3
 * reading Vector2's fields, so the order of definitions matters.
 */
#pragma once

// Math types for game code: scalar helpers, vectors, rotations, colours and rectangles.
// Angles in the public API are degrees unless a name says radians. Game code compares
// positions with ==, so vector and rotation equality is approximate by design.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace detail {
// A mixed call such as Max(0, someFloat) must resolve to the float overload, not be ambiguous.
template <class... T>
concept AnyFloatArgs = (std::is_arithmetic_v<T> && ...) && (std::floating_point<T> || ...);
}  // namespace detail

// Holds no data of its own; it is a struct rather than a namespace so that the list helper at its
// end can be private. The constexpr functions can run at compile time, while those that go through
// <cmath>, such as Repeat and the angle functions built on it, cannot.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    // Multiply degrees by this to get radians: 90 * Deg2Rad is about 1.5708. Rad2Deg undoes it.
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive subnormal float, not the gap between 1 and the next float: 1.0f +
    // Epsilon is still 1.0f. It is far too small to serve as a comparison tolerance by itself,
    // which is what Approximately is for.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    // The lowest int has no positive counterpart, so it lies outside the accepted range.
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }

    // When either argument is NaN the comparison is false and b comes back, so the result depends
    // on argument order: Min(NaN, 1) is 1 but Min(1, NaN) is NaN. Max behaves the same way.
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // Both arguments are narrowed to float before the comparison, so an int beyond 2^24 or a
    // double may lose digits. Two ints fail the constraint and go to the int overload, which stays
    // exact.
    template <class A, class B>
    requires detail::AnyFloatArgs<A, B>
    static constexpr float Min(A a, B b) {
        return Min(static_cast<float>(a), static_cast<float>(b));
    }
    template <class A, class B>
    requires detail::AnyFloatArgs<A, B>
    static constexpr float Max(A a, B b) {
        return Max(static_cast<float>(a), static_cast<float>(b));
    }
    // An empty list gives 0 so callers never read an undefined value.
    static constexpr float Min(std::initializer_list<float> values) {
        return ReduceList(values, [](float a, float b) { return a < b; });
    }
    static constexpr int Min(std::initializer_list<int> values) {
        return ReduceList(values, [](int a, int b) { return a < b; });
    }
    static constexpr float Max(std::initializer_list<float> values) {
        return ReduceList(values, [](float a, float b) { return a > b; });
    }
    static constexpr int Max(std::initializer_list<int> values) {
        return ReduceList(values, [](int a, int b) { return a > b; });
    }

    // Zero counts as positive: game code uses Sign as a facing direction, never 0.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    // Change of base by dividing natural logarithms: Log(8, 2) is 2.0794 / 0.6931, about 3.
    // Rounding can leave the result slightly off a whole number, so don't truncate it to an int.
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    // The trigonometric functions here work in radians, in contrast to DeltaAngle and the other
    // angle helpers below. Scale by Deg2Rad going in and by Rad2Deg coming out of the inverse
    // functions.
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    // Takes y before x. Unlike Atan(y / x) it uses both signs to find the quadrant, and it accepts
    // x = 0.
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Half goes to the even neighbour, independent of the FPU rounding mode.
    static float Round(float f) {
        // floor rather than truncation keeps frac from going negative: -2.5 gives lower = -3 and
        // frac = 0.5, the same tie case as a positive number.
        const float lower = std::floor(f);
        const float frac = f - lower;  // exact for floats
        if (frac < 0.5f) return lower;
        if (frac > 0.5f) return lower + 1.0f;
        // A finite value gets here only on an exact tie. 2.5 has lower = 2, which is even, and
        // stays 2; 3.5 has lower = 3 and becomes 4; -2.5 has lower = -3 and becomes -2.
        return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    // Rounds towards negative infinity, where a plain cast would go towards zero: -0.5 gives -1,
    // not 0. The result must fit in an int, since converting an out-of-range float is undefined;
    // the same holds for CeilToInt and RoundToInt.
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    static int RoundToInt(float f) { return static_cast<int>(Round(f)); }

    // Expects min <= max. A NaN value fails both comparisons and is returned as it came.
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    // One floating-point argument is enough to select this form, so Clamp(x, 0, 1) with a float x
    // keeps its fraction instead of being ambiguous.
    template <class V, class A, class B>
    requires detail::AnyFloatArgs<V, A, B>
    static constexpr float Clamp(V value, A min, B max) {
        return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // t outside [0, 1] extrapolates along the same line: from 0 to 10, t = 1.5 gives 15.
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value sits between a and b, clamped to [0, 1]; 0 when the range is empty.
    static constexpr float InverseLerp(float a, float b, float value) {
        // The a != b test keeps the division away from 0 / 0. A reversed range works too, because
        // both differences change sign: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Wraps t into [0, length), also for negative t.
    static float Repeat(float t, float length) {
        // Subtracts whole multiples of length; floor makes negative input wrap upwards, so t = -30
        // with length 360 gives -30 + 360 = 330. The clamp catches rounding error in the product
        // that would push the result outside the range. length must be positive.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        // One full cycle is there and back, hence the wrap at twice the length. With length 3, t =
        // 4 stays 4 and gives 3 - |4 - 3| = 2, already on the way back.
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // Wrapping first reduces any number of full turns to one. From 350 to 10 the raw
        // difference -340 becomes 20; from 10 to 350 it is 340, which the next line turns into
        // -20. Exactly opposite angles stay at +180.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Takes the short way round but does not wrap its result: halfway from 350 to 10 is 360, not
    // 0.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // Returning target itself once it is within reach stops the value from swinging around it and
    // makes the arrival exact. A negative maxDelta moves away from target.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        // Returns target as given, not current + delta, so the arriving value is the caller's own:
        // from 350 to 10 with a limit of 30 the answer is 10, not 370. The test on both signs is
        // false for a negative maxDelta, which leaves that case to MoveTowards.
        if (-maxDelta < delta && delta < maxDelta) return target;
        // The goal passed on is current + delta, so the scalar step follows the short way round:
        // 350 towards 10 with a limit of 5 heads for 370 and returns 355.
        return MoveTowards(current, current + delta, maxDelta);
    }
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic 3t^2 - 2t^3 has zero slope at both ends, so motion starts and stops gently. At
        // t = 0.25 it gives 0.1875 - 0.03125 = 0.15625, so a blend from 0 to 10 is at 1.5625
        // there.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards target; never overshoots it.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static constexpr bool Approximately(float a, float b) {
        // The tolerance grows with the larger magnitude: around 1000 it is about 0.001. The
        // Epsilon term is a floor for values at or near zero; without it Approximately(0, 0) would
        // test 0 < 0 and fail.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static constexpr bool IsPowerOfTwo(int value) {
        // value & (value - 1) clears the lowest set bit, so nothing remains only if there was a
        // single one: 8 & 7 is 0, while 6 & 5 is 4. The positive test comes first to reject 0,
        // which would otherwise pass, and negative numbers.
        return value > 0 && (value & (value - 1)) == 0;
    }
    // Smallest power of two >= value; 1 for values below 1, saturating at 2^30.
    static constexpr int NextPowerOfTwo(int value) {
        if (value <= 1) return 1;
        // Needed for the loop below to end: 2^30 is the largest power of two an int can hold, so p
        // could never reach a larger value.
        if (value > (1 << 30)) return 1 << 30;
        int p = 1;
        while (p < value) p <<= 1;
        return p;
    }
    // Nearest power of two; a tie goes to the larger one.
    static constexpr int ClosestPowerOfTwo(int value) {
        if (value <= 1) return 1;
        const int next = NextPowerOfTwo(value);
        // True when value is itself a power of two or lies above the 2^30 cap; either way there is
        // no larger candidate to weigh.
        if (next <= value) return next;
        const int prev = next >> 1;
        // For 5 the candidates are 4 and 8 with distances 1 and 3, so 4 wins. For 6 both distances
        // are 2, the strict test fails and 8 is returned.
        return (value - prev < next - value) ? prev : next;
    }

private:
    // Does the work for the list forms of Min and Max, which differ only in the comparison they
    // pass. Starting from the first element instead of 0 keeps one-sided lists right: Max({-3,
    // -7}) starts at -3 and stays there. A strict comparison means the earliest of equal values is
    // kept.
    template <class T, class Better>
    static constexpr T ReduceList(std::initializer_list<T> values, Better better) {
        // Must come before the dereference below, because an empty list has no first element to
        // read.
        if (values.size() == 0) return T{};
        T best = *values.begin();
        for (T v : values)
            if (better(v, best)) best = v;
        return best;
    }
};

struct Vector3;

// A plain pair of floats, also used by Rect for its corners and sizes. Operators and static
// functions leave their arguments alone; Set, Normalize, Scale with one argument and the compound
// assignments change the object in place.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Only declared here because the type is still incomplete inside its own body. The inline
    // constexpr definitions after the struct supply the values and let the header be included in
    // many source files without duplicate symbols.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    // Returns a reference, so v[0] = 1 writes to x. Any index other than 0 or 1 throws instead of
    // reading past the fields.
    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        throw std::out_of_range("Vector2 index");
    }
    // Reuses the index checks of the overload above. The cast drops const only for a read, and
    // returning by value gives the caller nothing to write through.
    float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    constexpr void Set(float x_, float y_) { x = x_, y = y_; }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        const float m = magnitude();
        // Vectors of length 1e-5 or less have no dependable direction, so they become zero instead
        // of being divided by a near-zero length. Callers that need a unit vector must allow for
        // that zero result.
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Scale(const Vector2& s) { x *= s.x, y *= s.y; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    // Multiplies component by component and yields a vector; use Dot for the scalar product.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(Vector2 o) { return *this = *this * o; }
    constexpr Vector2& operator/=(Vector2 o) { return *this = *this / o; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) {
        // The squared distance against 1e-10 means points closer than 1e-5 count as equal. The
        // tolerance is absolute: from 128 upwards neighbouring floats are already about 1.5e-5
        // apart, so there it amounts to an exact match. Equality is not transitive either, since a
        // chain of near points can drift apart, so don't pair it with hashing.
        return (a - b).sqrMagnitude() < 1e-10f;
    }
    friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 d = target - current;
        const float sq = d.sqrMagnitude();
        // Comparing squares saves a square root when the target is within reach. The sign of
        // maxDistanceDelta is tested separately because squaring would hide it; a negative value
        // falls through and moves away from target. The sq == 0 case must return here, or the next
        // line would divide by zero.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // Scales the unit direction by the step: from (0, 0) towards (3, 4) with a limit of 2, sq
        // is 25 and the result is (0.6, 0.8) * 2 = (1.2, 1.6).
        return current + d / std::sqrt(sq) * maxDistanceDelta;
    }
    // Unsigned angle in degrees, [0, 180].
    static float Angle(Vector2 from, Vector2 to) {
        // Multiplying the squared lengths first needs one square root instead of two. Inputs don't
        // have to be normalized; if either is zero the angle is reported as 0.
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN,
        // hence the clamp. For (1, 0) and (1, 1) the cosine is 1 / 1.4142, giving 45 degrees.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when turning from -> to is counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The 2D cross product supplies the turning direction: from (1, 0) to (0, -1) it is -1, so
        // the result is -90. Opposite vectors have a cross product of 0, and as Sign(0) is 1 they
        // give +180.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sq = v.sqrMagnitude();
        // Only the square of maxLength is compared, so it must not be negative. (6, 8) limited to
        // 5 has sq = 100 > 25 and becomes (0.6, 0.8) * 5 = (3, 4).
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return a * b; }
    // Rotated a quarter turn counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        // inNormal must have unit length, as the formula does not divide by it. (1, -1) against
        // the normal (0, 1) has a dot product of -1 and reflects to (1, 1). Flipping the normal's
        // sign changes nothing.
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    std::string ToString() const;
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

// The three-component counterpart of Vector2, with the same tolerances and edge cases. It adds the
// operations that need a third axis, such as Cross and projection, and Quaternion uses it for axes
// and for the points it rotates.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // 2D positions flow into 3D APIs and back; z is 0 going in and dropped coming out.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    // Conversion is implicit in both directions, so an expression mixing the two types, such as v3
    // + v2, fits both operators equally well and does not compile. Convert one operand explicitly
    // to choose whether z survives.
    constexpr operator Vector2() const { return {x, y}; }

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        throw std::out_of_range("Vector3 index");
    }
    float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    constexpr void Set(float x_, float y_, float z_) { x = x_, y = y_, z = z_; }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = normalized(); }
    // Returns a normalized copy and leaves its argument as it was, whereas the member without
    // arguments changes the object itself. Calling a.Normalize(b) therefore picks this one and
    // does not alter a.
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    constexpr void Scale(const Vector3& s) { x *= s.x, y *= s.y, z *= s.z; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator*(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    friend constexpr Vector3 operator/(Vector3 a, Vector3 b) {
        return {a.x / b.x, a.y / b.y, a.z / b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(Vector3 o) { return *this = *this * o; }
    constexpr Vector3& operator/=(Vector3 o) { return *this = *this / o; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        return (a - b).sqrMagnitude() < 1e-10f;
    }
    friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, with a length equal to the area they span, so it is zero for
    // parallel vectors. Order matters, as swapping the arguments flips the sign: right x up gives
    // forward, up x right gives back.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 d = target - current;
        const float sq = d.sqrMagnitude();
        // As in Vector2, arrival returns target exactly, a zero distance never reaches the
        // division, and a negative limit moves away.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + d / std::sqrt(sq) * maxDistanceDelta;
    }
    // Unsigned angle in degrees, [0, 180].
    static float Angle(Vector3 from, Vector3 to) {
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when from -> to turns counter-clockwise seen from the tip of axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // Only the side axis points to matters, not its length: right to up is +90 about forward
        // and -90 about back. If the cross product is zero or perpendicular to axis, Sign sees 0
        // and the angle stays positive.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return a * b; }
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        // Dividing by the squared length later on means onNormal need not be normalized.
        // Projecting (3, 4, 0) on (2, 0, 0) gives 6 / 4 = 1.5 times (2, 0, 0), which is (3, 0, 0).
        const float sq = Dot(onNormal, onNormal);
        if (sq < 1e-15f) return {};
        return onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        // Removes the part of v along the normal, leaving what lies in the plane: (3, 4, 0) with
        // normal (2, 0, 0) becomes (0, 4, 0). Project returns zero for a near-zero normal, so v
        // then comes back unchanged.
        return v - Project(v, planeNormal);
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    // Turns direction by at most maxRadiansDelta and length by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // Interpolates direction along the arc and length linearly.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);

    std::string ToString() const;
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
// Forward is +z, which together with right as +x and up as +y makes right x up equal forward. Code
// that derives one axis from the other two depends on this.
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

// Four floats with the vector arithmetic but no component-wise * or / operators; Scale does the
// multiplication. Color borrows its squared length for comparisons.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f)
        : x(x_), y(y_), z(z_), w(w_) {}
    // Components the source lacks keep their member defaults, so w is 0 and not 1 after converting
    // a Vector2 or Vector3. The conversions back drop the extra components silently.
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr operator Vector2() const { return {x, y}; }
    constexpr operator Vector3() const { return {x, y, z}; }

    static const Vector4 zero;
    static const Vector4 one;

    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        if (i == 3) return w;
        throw std::out_of_range("Vector4 index");
    }
    float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    constexpr void Set(float x_, float y_, float z_, float w_) { x = x_, y = y_, z = z_, w = w_; }
    // Includes w, so the length, normalization, distance and equality of two vectors that differ
    // only in w are all affected by it.
    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? *this / m : Vector4();
    }
    void Normalize() { *this = normalized(); }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) {
        return {a.x * d, a.y * d, a.z * d, a.w * d};
    }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return a * d; }
    friend constexpr Vector4 operator/(Vector4 a, float d) {
        return {a.x / d, a.y / d, a.z / d, a.w / d};
    }
    constexpr Vector4& operator+=(Vector4 o) { return *this = *this + o; }
    constexpr Vector4& operator-=(Vector4 o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        return (a - b).sqrMagnitude() < 1e-10f;
    }
    friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

    static constexpr float Dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return a + (b - a) * t;
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z),
                Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z),
                Mathf::Max(a.w, b.w)};
    }

    std::string ToString() const;
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

// A rotation stored as four floats, with x, y, z as the vector part and w as the scalar part.
// Rotating a vector, comparing and measuring by Dot assume unit length. Products of unit
// quaternions drift away from it through rounding, so normalize after long chains of
// multiplications.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Defaulting w to 1 makes a default-constructed quaternion the identity; all zeros would not
    // be a rotation.
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        if (i == 3) return w;
        throw std::out_of_range("Quaternion index");
    }
    float operator[](int i) const { return const_cast<Quaternion&>(*this)[i]; }
    constexpr void Set(float x_, float y_, float z_, float w_) { x = x_, y = y_, z = z_, w = w_; }

    // Degrees, applied about z first, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Each angle in [0, 360); Euler(q.eulerAngles()) gives back the same rotation.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
    void SetEulerAngles(float xDeg, float yDeg, float zDeg) { *this = Euler(xDeg, yDeg, zDeg); }

    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // angleDeg in [0, 360]; a rotation of 0 reports the x axis.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    // For unit quaternions this is the cosine of half the angle between the two rotations, up to
    // sign.
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Inverse(Quaternion q) {
        // Negating the vector part reverses the rotation; dividing by the squared length makes q *
        // Inverse(q) the identity even when q is not of unit length. A zero quaternion has no
        // inverse and yields identity.
        const float n = Dot(q, q);
        if (n <= 0.0f) return identity;
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    // A zero quaternion normalizes to identity rather than NaN.
    static Quaternion Normalize(Quaternion q) {
        const float m = std::sqrt(Dot(q, q));
        if (m < 1e-15f) return identity;
        return {q.x / m, q.y / m, q.z / m, q.w / m};
    }
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }

    // Composes rotations right to left: (a * b) * v equals a * (b * v), so b acts first. The
    // product is not commutative, and q *= o applies o before the rotation already held in q.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        // v + 2w(u x v) + 2u x (u x v), with u the vector part.
        const Vector3 u{q.x, q.y, q.z};
        // Sharing t between both terms leaves two cross products, without building a matrix. For a
        // quarter turn about z, q is (0, 0, 0.7071, 0.7071); with v = (1, 0, 0), t is (0, 1.4142,
        // 0), and the sum (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) is (0, 1, 0). q must have unit
        // length, or the result is not a pure rotation.
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    constexpr Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
    // q and -q are the same rotation, so both compare equal.
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        // A half-angle cosine within 1e-6 of 1 corresponds to rotations about 0.16 degrees apart
        // or less. Both sides must be of unit length: an all-zero quaternion is not even equal to
        // itself, and longer ones can pass while pointing elsewhere.
        return Mathf::Abs(Dot(a, b)) > 1.0f - 1e-6f;
    }
    friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

    // Smallest angle in degrees that turns a into b.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Normalized linear blend along the shorter way round.
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // Rotation whose local z looks along forward and local y leans towards up.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    std::string ToString() const;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Float channels with no limit on their range, so sums and products can leave [0, 1]; conversion
// to Color32 clamps them. Arithmetic and blending treat alpha like the other channels.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Leaves all channels at 0, alpha included, which equals clear. The constructor below defaults
    // alpha to 1, so Color() is transparent while Color(0, 0, 0) is opaque black.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    float& operator[](int i) {
        if (i == 0) return r;
        if (i == 1) return g;
        if (i == 2) return b;
        if (i == 3) return a;
        throw std::out_of_range("Color index");
    }
    float operator[](int i) const { return const_cast<Color&>(*this)[i]; }

    friend constexpr Color operator+(Color p, Color q) {
        return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
    }
    friend constexpr Color operator-(Color p, Color q) {
        return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
    }
    // Channel by channel, as used for tinting: multiplying by white changes nothing, and alpha is
    // multiplied as well.
    friend constexpr Color operator*(Color p, Color q) {
        return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
    }
    friend constexpr Color operator*(Color p, float d) {
        return {p.r * d, p.g * d, p.b * d, p.a * d};
    }
    friend constexpr Color operator*(float d, Color p) { return p * d; }
    friend constexpr Color operator/(Color p, float d) {
        return {p.r / d, p.g / d, p.b / d, p.a / d};
    }
    constexpr Color& operator+=(Color o) { return *this = *this + o; }
    constexpr Color& operator-=(Color o) { return *this = *this - o; }
    constexpr Color& operator*=(Color o) { return *this = *this * o; }
    constexpr Color& operator*=(float d) { return *this = *this * d; }
    constexpr Color& operator/=(float d) { return *this = *this / d; }
    // Same tolerance as the vectors: colours round-tripped through bytes or HSV still match.
    friend constexpr bool operator==(Color p, Color q) {
        // Neighbouring byte values differ by 1 / 255, about 0.0039, whose square is far above
        // 1e-10, so colours one byte step apart still compare unequal.
        return Vector4(p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a).sqrMagnitude() < 1e-10f;
    }
    friend constexpr bool operator!=(Color p, Color q) { return !(p == q); }

    static constexpr Color Lerp(Color p, Color q, float t) {
        return LerpUnclamped(p, q, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(Color p, Color q, float t) { return p + (q - p) * t; }
    // Perceived brightness.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    // h, s, v all in [0, 1]; alpha is ignored one way and 1 the other.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v);

    // "RRGGBBAA", upper case, channels rounded to bytes.
    std::string ToHex() const;
    // Accepts RRGGBB or RRGGBBAA with or without a leading '#'; leaves out as it was on failure.
    static bool FromHex(std::string_view text, Color& out);

    std::string ToString() const;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// A warm yellow (235, 4 in bytes) that stays readable on white, not pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// The compact form of Color, one byte per channel. Conversion is implicit both ways: going to
// Color and back returns the same bytes, while starting from Color loses whatever falls between
// two byte steps.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Channels are clamped to [0, 1] and rounded to the nearest byte.
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    // 255 maps to exactly 1 and 0 to 0, which is why the divisor is 255 and not 256.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // Exact, unlike Color's comparison, since bytes carry no rounding noise.
    friend constexpr bool operator==(Color32 p, Color32 q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
    friend constexpr bool operator!=(Color32 p, Color32 q) { return !(p == q); }

    static Color32 Lerp(Color32 p, Color32 q, float t) {
        return LerpUnclamped(p, q, Mathf::Clamp01(t));
    }
    // Rounds each channel; t outside [0, 1] saturates at 0 or 255.
    static Color32 LerpUnclamped(Color32 p, Color32 q, float t) {
        auto ch = [t](std::uint8_t u, std::uint8_t v) {
            // The bytes are promoted to int before subtracting, so a falling channel gives a
            // negative difference instead of wrapping: 200 to 100 at t = 0.5 is 200 - 50 = 150.
            const float f = u + (v - u) * t;
            // The clamp has to come before the cast, because converting a float outside 0 to 255
            // to a byte is undefined.
            return static_cast<std::uint8_t>(Mathf::Clamp(Mathf::Round(f), 0.0f, 255.0f));
        };
        return {ch(p.r, q.r), ch(p.g, q.g), ch(p.b, q.b), ch(p.a, q.a)};
    }

    std::string ToString() const;

private:
    static std::uint8_t ToByte(float f) {
        // Clamping first keeps the product within a byte's range. Ties follow Mathf::Round, so 0.5
        // becomes 127.5 and then 128.
        return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(f) * 255.0f));
    }
};

// Stores the minimum corner and the size; the maximum edges are computed on demand. Getters and
// setters share a name and differ by argument. The edge setters resize the rectangle, whereas
// position and center move it and keep its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;
    // Takes edges rather than a size: MinMaxRect(2, 3, 10, 7) has width 8 and height 4. Edges
    // passed in the wrong order are not swapped and give a negative size.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Moving one edge leaves the opposite edge where it was.
    constexpr void xMin(float value) {
        // Has to be read before x changes, because xMax() is computed from x. On a rect from 0 to
        // 10, xMin(4) gives x = 4 and width 6. A value beyond the old maximum makes the width
        // negative, and Contains is then false for every point.
        const float oldMax = xMax();
        x = value;
        width = oldMax - x;
    }
    constexpr void yMin(float value) {
        const float oldMax = yMax();
        y = value;
        height = oldMax - y;
    }
    // x stays put, so only the size changes: with x = 4, xMax(10) sets the width to 6.
    constexpr void xMax(float value) { width = value - x; }
    constexpr void yMax(float value) { height = value - y; }

    constexpr Vector2 position() const { return {x, y}; }
    // Shifts the whole rect, moving the maximum edges along with it; min(m) puts the corner in the
    // same place but holds the maximum edges and resizes.
    constexpr void position(Vector2 p) { x = p.x, y = p.y; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr void size(Vector2 s) { width = s.x, height = s.y; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // Works from the current size, so when setting both, call size first; a later resize grows
    // from the minimum corner and shifts the centre.
    constexpr void center(Vector2 c) { x = c.x - width / 2.0f, y = c.y - height / 2.0f; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr void min(Vector2 m) { xMin(m.x), yMin(m.y); }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr void max(Vector2 m) { xMax(m.x), yMax(m.y); }

    // Min edges inside, max edges outside, so tiled rects never both claim a point.
    constexpr bool Contains(Vector2 p) const {
        // With rects covering 0 to 10 and 10 to 20, x = 10 belongs only to the second. A rect of
        // zero width or height contains no point at all.
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    // Tests x and y only; z is ignored.
    constexpr bool Contains(Vector3 p) const { return Contains(Vector2(p.x, p.y)); }
    // Rects that only share an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        // Two ranges overlap when each one starts before the other ends, and both axes must agree.
        // A zero-size rect strictly inside another does count as overlapping, although it contains
        // no points.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // Exact comparison of the stored fields, without the tolerance of the vector types, so rects
    // reached by different arithmetic may differ in the last digit.
    friend constexpr bool operator==(const Rect& p, const Rect& q) {
        return p.x == q.x && p.y == q.y && p.width == q.width && p.height == q.height;
    }
    friend constexpr bool operator!=(const Rect& p, const Rect& q) { return !(p == q); }

    std::string ToString() const;
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

// Declaring these needs only the forward declaration of std::ostream from <iosfwd>; a source file
// that streams a value must include <ostream> or another full stream header itself.
std::ostream& operator<<(std::ostream& os, const Vector2& v);
std::ostream& operator<<(std::ostream& os, const Vector3& v);
std::ostream& operator<<(std::ostream& os, const Vector4& v);
std::ostream& operator<<(std::ostream& os, const Quaternion& q);
std::ostream& operator<<(std::ostream& os, const Color& c);
std::ostream& operator<<(std::ostream& os, const Color32& c);
std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace engine
