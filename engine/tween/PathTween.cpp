/*
 * Moves a transform along a list of points, or scales it, by giving a driver object to the tween
 * system. The public functions build a driver, start it with the transform as target, and let
 * Finish add the delay and the completion callback. Startup fixes the starting values that
 * Distance and Apply rely on, so it has to run before them. Length and PointAtDistance serve the
 * path driver and can also be used alone, while Smooth prepares points beforehand and is not
 * applied by the movers.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/Tweens.h"

namespace engine::PathTween {

namespace {

class PathDriver final : public TweenDriver {
public:
    PathDriver(Transform* t, std::vector<Vector3> points, const PathOptions& o)
        : _t(t),
          _points(std::move(points)),
          _local(o.local),
          _is2D(o.is2D),
          _fromCurrent(o.fromCurrent),
          _message(o.completeMessage) {}

    bool Alive() const override { return static_cast<bool>(_t); }
    const Object* Context() const override { return _t.get(); }
    // The order matters: the current position joins the path first, then z is flattened, and only
    // then is the length measured. For a 2D path, z differences therefore add nothing to the
    // length.
    void Startup() override {
        const Vector3 here = Read();
        // A path that already starts here gets no second copy of the point. An empty list becomes
        // a single point with length 0.
        if (_fromCurrent && (_points.empty() || !(_points.front() == here)))
            _points.insert(_points.begin(), here);
        if (_is2D)
            for (Vector3& p : _points) p.z = here.z;
        _length = Length(_points);
    }
    float Distance() const override { return _length; }
    void Apply(float eased, int) override {
        if (_points.empty() || !_t) return;
        // Clamping means an overshooting ease cannot leave the path: eased 1.1 stays on the last
        // point.
        Vector3 p = PointAtDistance(_points, std::clamp(eased, 0.0f, 1.0f) * _length);
        // z is read again at each step, so a change made to it elsewhere during the move is kept.
        if (_is2D) p.z = Read().z;
        _local ? _t.get()->SetLocalPosition(p) : _t.get()->SetPosition(p);
    }
    void Finished() override {
        if (!_message.empty() && _t) _t.get()->gameObject()->SendMessage(_message);
    }

private:
    Vector3 Read() const { return _local ? _t.get()->localPosition() : _t.get()->position(); }

    Ref<Transform> _t;
    std::vector<Vector3> _points;
    bool _local;
    bool _is2D;
    bool _fromCurrent;
    std::string _message;
    float _length = 0;
};

// Scale with the path family's completion message.
class ScaleDriver final : public TweenDriver {
public:
    ScaleDriver(Transform* t, Vector3 end, std::string message)
        : _t(t), _end(end), _message(std::move(message)) {}
    bool Alive() const override { return static_cast<bool>(_t); }
    const Object* Context() const override { return _t.get(); }
    void Startup() override { _start = _t.get()->localScale(); }
    float Distance() const override { return (_end - _start).magnitude(); }
    void Apply(float eased, int) override {
        // Unclamped, unlike the path: going from 1 to 2, an eased value of 1.1 gives a scale of
        // 2.1.
        if (Transform* t = _t.get()) t->SetLocalScale(Vector3::LerpUnclamped(_start, _end, eased));
    }
    void Finished() override {
        if (!_message.empty() && _t) _t.get()->gameObject()->SendMessage(_message);
    }

private:
    Ref<Transform> _t;
    Vector3 _start;
    Vector3 _end;
    std::string _message;
};

// Moves the callback out of o, so the caller's options no longer hold it afterwards.
Tween Finish(Tween t, PathOptions& o) {
    t.SetDelay(o.delay);
    if (o.onComplete) t.OnComplete(std::move(o.onComplete));
    return t;
}

}  // namespace

Tween MoveAtSpeed(Transform* t, std::vector<Vector3> points, float speed, PathOptions o) {
    // The speed goes in where MoveInTime passes seconds; SetSpeedBased is what marks it as a
    // speed.
    Tween tween =
        Tweens::Start(std::make_unique<PathDriver>(t, std::move(points), o), speed, t, o.ease);
    tween.SetSpeedBased();
    return Finish(tween, o);
}

Tween MoveInTime(Transform* t, std::vector<Vector3> points, float seconds, PathOptions o) {
    return Finish(
        Tweens::Start(std::make_unique<PathDriver>(t, std::move(points), o), seconds, t, o.ease),
        o);
}

// Of the options, only ease, delay, completeMessage and onComplete count here; local, is2D and
// fromCurrent have no effect.
Tween ScaleTo(Transform* t, Vector3 scale, float seconds, PathOptions o) {
    return Finish(Tweens::Start(std::make_unique<ScaleDriver>(t, scale, o.completeMessage), seconds,
                                t, o.ease),
                  o);
}

Tween ScaleToZero(Transform* t, float seconds, PathOptions o) {
    return ScaleTo(t, Vector3::zero, seconds, std::move(o));
}

std::vector<Vector3> Smooth(std::span<const Vector3> points, int subdivisions) {
    if (points.size() < 3 || subdivisions < 2) return {points.begin(), points.end()};
    const size_t n = points.size();
    std::vector<Vector3> out;
    out.reserve((n - 1) * static_cast<size_t>(subdivisions) + 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        // Ends are doubled so the curve starts and stops on the first and last points.
        const Vector3 p0 = points[i == 0 ? 0 : i - 1];
        const Vector3 p1 = points[i];
        const Vector3 p2 = points[i + 1];
        const Vector3 p3 = points[std::min(i + 2, n - 1)];
        // k stops short of subdivisions because s = 1 would repeat the next segment's first point.
        // Four points with 5 subdivisions give 3 * 5 + 1 = 16, the last one added after the loops.
        for (int k = 0; k < subdivisions; ++k) {
            const float s = static_cast<float>(k) / static_cast<float>(subdivisions);
            const float s2 = s * s;
            const float s3 = s2 * s;
            // At s = 0 this is exactly p1, so the curve passes through the given points. For 0,
            // 10, 20 on one axis, the first segment at s = 0.5 gives 0.5 * (5 + 5 - 1.25) = 4.375.
            out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * s +
                                  (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3));
        }
    }
    out.push_back(points.back());
    return out;
}

float Length(std::span<const Vector3> points) {
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
    return total;
}

Vector3 PointAtDistance(std::span<const Vector3> points, float distance) {
    if (points.empty()) return Vector3::zero;
    float left = std::max(0.0f, distance);
    for (size_t i = 1; i < points.size(); ++i) {
        const float piece = Vector3::Distance(points[i - 1], points[i]);
        // Requiring a positive piece avoids dividing by zero when two neighbouring points
        // coincide. With pieces of 3 and 4 units, distance 5 leaves 2 for the second, so the
        // result lies 2/4 of the way along it.
        if (left <= piece && piece > 0)
            return Vector3::LerpUnclamped(points[i - 1], points[i], left / piece);
        left -= piece;
    }
    // Taken for a single point, a distance past the end, or a remainder left by rounding.
    return points.back();
}

}  // namespace engine::PathTween
