#pragma once
// What a tween writes: the engine's side of one tweened value. The manager owns the timing; a
// driver turns eased progress into a value and writes it.

#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/core/Math.h"

namespace engine {

class Object;

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // False once whatever it writes is gone; the tween is then killed without completing.
    virtual bool Alive() const { return true; }
    // Reads the start value when the tween first begins (after its delay).
    virtual void Startup() = 0;
    // Units between start and end, for speed-based tweens (call after Startup).
    virtual float Distance() const { return 0; }
    // Writes the value at eased progress; `lap` counts the laps already done (incremental loops).
    virtual void Apply(float eased, int lap) = 0;
    // "From" mode: the current value becomes the end and `from` the start, written at once.
    virtual bool MakeFrom(bool /*relative*/) { return false; }
    virtual void SetRelative(bool /*on*/) {}
    virtual void SetSnapping(bool /*on*/) {}
    // Runs once when the tween completes, before its complete callback.
    virtual void Finished() {}
    // Object named in logs when the driver's calls into game code fail.
    virtual const Object* Context() const { return nullptr; }
    // When Alive() means exactly "this object still lives", that object; else null. A tween
    // whose target is that object then needs no second check a frame.
    virtual const Object* LivesWith() const { return nullptr; }
};

// Value arithmetic for each tweenable type.
template <class T>
struct TweenMath {
    static T Lerp(T a, T b, float t) { return a + (b - a) * t; }
    static T Relative(T start, T by) { return start + by; }
    static T AddLaps(T value, T start, T end, int laps) {
        return value + (end - start) * static_cast<float>(laps);
    }
    static float Distance(T a, T b) {
        if constexpr (std::is_same_v<T, float>)
            return std::fabs(b - a);
        else if constexpr (std::is_same_v<T, Color>)
            return Vector4(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a).magnitude();
        else
            return (b - a).magnitude();
    }
    static T Snap(T v) {
        if constexpr (std::is_same_v<T, float>) {
            return std::round(v);
        } else if constexpr (std::is_same_v<T, Vector2>) {
            return {std::round(v.x), std::round(v.y)};
        } else if constexpr (std::is_same_v<T, Vector3>) {
            return {std::round(v.x), std::round(v.y), std::round(v.z)};
        } else {
            return v;
        }
    }
};

template <>
struct TweenMath<int> {
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(std::lround(a + static_cast<double>(b - a) * t));
    }
    static int Relative(int start, int by) { return start + by; }
    static int AddLaps(int value, int start, int end, int laps) {
        return value + (end - start) * laps;
    }
    static float Distance(int a, int b) { return static_cast<float>(std::abs(b - a)); }
    static int Snap(int v) { return v; }
};

// Rotations take the shortest way; a relative end is a rotation added after the start.
template <>
struct TweenMath<Quaternion> {
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
    static Quaternion Relative(Quaternion start, Quaternion by) { return start * by; }
    static Quaternion AddLaps(Quaternion value, Quaternion start, Quaternion end, int laps) {
        float angle = 0;
        Vector3 axis;
        (Quaternion::Inverse(start) * end).ToAngleAxis(angle, axis);
        return value * Quaternion::AngleAxis(angle * static_cast<float>(laps), axis);
    }
    static float Distance(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }
    static Quaternion Snap(Quaternion v) { return v; }
};

template <class T>
concept Tweenable =
    std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>;

// Reads and writes through two game functions.
template <class T>
struct FunctionAccess {
    std::function<T()> get;
    std::function<void(T)> set;
    bool Alive() const { return true; }
    T Get() const { return get(); }
    void Set(T v) const { set(v); }
};

// A tween from the current value to an end value, through an access that reads and writes it.
template <Tweenable T, class Access>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(Access access, T end) : _access(std::move(access)), _end(end), _by(end) {}

    bool Alive() const override { return _access.Alive(); }
    void Startup() override {
        if (_fromFixed) return;
        _start = _access.Get();
        if (_relative) _end = TweenMath<T>::Relative(_start, _by);
    }
    float Distance() const override { return TweenMath<T>::Distance(_start, _end); }
    void Apply(float eased, int lap) override {
        T v = TweenMath<T>::Lerp(_start, _end, eased);
        if (lap != 0) v = TweenMath<T>::AddLaps(v, _start, _end, lap);
        if (_snapping) v = TweenMath<T>::Snap(v);
        _access.Set(v);
    }
    bool MakeFrom(bool relative) override {
        T now = _access.Get();
        _start = relative ? TweenMath<T>::Relative(now, _by) : _by;
        _end = now;
        _fromFixed = true;
        _access.Set(_snapping ? TweenMath<T>::Snap(_start) : _start);
        return true;
    }
    void SetRelative(bool on) override { _relative = on; }
    void SetSnapping(bool on) override { _snapping = on; }
    const Object* Context() const override {
        if constexpr (requires(const Access& a) { a.Context(); })
            return _access.Context();
        else
            return nullptr;
    }
    const Object* LivesWith() const override {
        if constexpr (requires(const Access& a) { a.LivesWith(); })
            return _access.LivesWith();
        else
            return nullptr;
    }

private:
    Access _access;
    T _start{};
    T _end{};
    T _by{};
    bool _relative = false;
    bool _snapping = false;
    bool _fromFixed = false;
};

}  // namespace engine
