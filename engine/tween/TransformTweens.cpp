/*
 * Builds tweens that move, turn, scale, hop, shake or punch a transform. Each public function
 * picks an access or a driver, gives it the end value or offsets, and passes it to Start with the
 * transform as the target. Moves, scales and two of the rotation modes run through StartValue and
 * the shared ValueDriver; added rotations, jumps and vibrations have drivers of their own here.
 * Those drivers capture the rest value in Startup, which needs a live transform, and each Apply
 * computes from that capture instead of from the last written value, so errors do not pile up over
 * the steps.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/Vibration.h"

namespace engine::Tweens {

namespace {

// Accesses: how a driver reads and writes one part of a transform.
struct TransformRef {
    Ref<Transform> t;
    bool Alive() const { return static_cast<bool>(t); }
    const Object* Context() const { return t.get(); }
    // Alive() tests nothing but this reference, which is the condition for naming the transform
    // here.
    const Object* LivesWith() const { return t.get(); }
};

struct PositionAccess : TransformRef {
    bool local = false;
    // Needs a live transform, since the reference is dereferenced unchecked; Set does nothing once
    // the transform is gone.
    Vector3 Get() const { return local ? t.get()->localPosition() : t.get()->position(); }
    void Set(Vector3 v) const {
        if (Transform* p = t.get()) local ? p->SetLocalPosition(v) : p->SetPosition(v);
    }
};

// Narrows a position to one float, so ValueDriver<float> can drive a single axis; axis must be 0,
// 1 or 2.
struct AxisAccess : PositionAccess {
    int axis = 0;
    float Get() const { return PositionAccess::Get()[axis]; }
    void Set(float v) const {
        if (!t) return;
        // The whole position is read afresh on each write, so the other two axes keep whatever
        // else has moved them meanwhile. With x driven to 5, (1, 2, 3) becomes (5, 2, 3). Tweens
        // on different axes can therefore run together.
        Vector3 p = PositionAccess::Get();
        p[axis] = v;
        PositionAccess::Set(p);
    }
};

struct ScaleAccess : TransformRef {
    Vector3 Get() const { return t.get()->localScale(); }
    void Set(Vector3 v) const {
        if (Transform* p = t.get()) p->SetLocalScale(v);
    }
};

struct RotationAccess : TransformRef {
    bool local = false;
    Quaternion Get() const { return local ? t.get()->localRotation() : t.get()->rotation(); }
    void Set(Quaternion q) const {
        if (Transform* p = t.get()) local ? p->SetLocalRotation(q) : p->SetRotation(q);
    }
};

// Presents the rotation as three plain numbers, so they are interpolated as a vector and not along
// the shortest arc. From 0 to 720 about one axis, the halfway step writes 360, a full turn already
// made.
struct EulerAccess : RotationAccess {
    Vector3 Get() const { return RotationAccess::Get().eulerAngles(); }
    void Set(Vector3 e) const { RotationAccess::Set(Quaternion::Euler(e)); }
};

template <class T, class Access>
Tween StartValue(Transform* t, Access access, T end, float duration, bool snapping = false) {
    // Filled in here, so callers may pass an access that has only its space or axis set.
    access.t = t;
    Tween tween =
        Start(std::make_unique<ValueDriver<T, Access>>(std::move(access), end), duration, t);
    if (snapping) tween.SetSnapping();
    return tween;
}

// Adds Euler angles about the object's own axes or the world axes, all the way round.
class AddRotationDriver final : public TweenDriver {
public:
    AddRotationDriver(RotationAccess access, Vector3 by, bool worldAxes)
        : _access(std::move(access)), _by(by), _worldAxes(worldAxes) {}
    bool Alive() const override { return _access.Alive(); }
    const Object* Context() const override { return _access.Context(); }
    void Startup() override { _start = _access.Get(); }
    float Distance() const override { return _by.magnitude(); }
    void Apply(float eased, int lap) override {
        // Whole laps are added to the progress before the angles become a quaternion, because a
        // quaternion cannot hold more than a turn. With 90 degrees to add, eased 0.5 and lap 2
        // give 90 * 2.5 = 225 degrees.
        const Quaternion add = Quaternion::Euler(_by * (eased + static_cast<float>(lap)));
        // Multiplying on the left turns about the axes of the space the access works in, on the
        // right about the object's own axes. For a local access the left-hand case therefore means
        // the parent's axes.
        _access.Set(_worldAxes ? add * _start : _start * add);
    }

private:
    RotationAccess _access;
    Vector3 _by;
    bool _worldAxes;
    Quaternion _start;
};

// Straight line to the end plus one parabola per jump.
class JumpDriver final : public TweenDriver {
public:
    JumpDriver(PositionAccess access, Vector3 end, float power, int jumps)
        : _access(std::move(access)),
          _end(end),
          _by(end),
          _power(power),
          _jumps(std::max(1, jumps)) {}
    bool Alive() const override { return _access.Alive(); }
    const Object* Context() const override { return _access.Context(); }
    void Startup() override {
        _start = _access.Get();
        // The end is rebuilt from the untouched offset in _by, so running Startup again would not
        // add the offset twice.
        if (_relative) _end = _start + _by;
    }
    float Distance() const override { return (_end - _start).magnitude(); }
    void SetRelative(bool on) override { _relative = on; }
    void Apply(float eased, int lap) override {
        // Incremental laps shift the whole line by the start-to-end distance; the arc below is the
        // same on every lap.
        Vector3 p =
            Vector3::LerpUnclamped(_start, _end, eased) + (_end - _start) * static_cast<float>(lap);
        // Only the arc uses clamped progress: an ease that overshoots carries on along the line,
        // but starts no extra hop.
        const float phase = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(_jumps);
        const float f = phase - std::floor(phase);
        // 4f(1 - f) is 0 at both ends of a hop and 1 in the middle, so power is the peak height.
        // With 2 jumps and power 3, eased 0.25 gives phase 0.5 and adds 3; eased 1 gives phase 2,
        // so f is 0 and the object lands exactly on the end.
        p.y += _power * 4.0f * f * (1.0f - f);
        _access.Set(p);
    }

private:
    PositionAccess _access;
    Vector3 _start;
    Vector3 _end;
    Vector3 _by;
    float _power;
    int _jumps;
    bool _relative = false;
};

// Shakes and punches: offsets from the rest value, sampled along the tween.
enum class Part { Position, Rotation, Scale };

// Keeps one fixed list of offsets, so repeated laps replay the same movement. The lap number is
// ignored, which means incremental loops stay around the same rest value instead of drifting.
class VibrationDriver final : public TweenDriver {
public:
    VibrationDriver(Transform* t, Part part, std::vector<Vector3> offsets)
        : _t(t), _part(part), _offsets(std::move(offsets)) {}
    bool Alive() const override { return static_cast<bool>(_t); }
    const Object* Context() const override { return _t.get(); }
    void Startup() override {
        Transform* t = _t.get();
        // All three parts are captured whatever _part says; Apply then uses just the matching one.
        _position = t->localPosition();
        _rotation = t->localRotation();
        _scale = t->localScale();
    }
    void Apply(float eased, int) override {
        Transform* t = _t.get();
        if (!t) return;
        const Vector3 offset = SampleOffsets(_offsets, eased);
        switch (_part) {
            case Part::Position:
                t->SetLocalPosition(_position + offset);
                break;
            case Part::Rotation:
                // The offset is in Euler degrees and goes on the right, so it shakes about the
                // object's own axes from the rest rotation.
                t->SetLocalRotation(_rotation * Quaternion::Euler(offset));
                break;
            case Part::Scale:
                t->SetLocalScale(_scale + offset);
                break;
        }
    }

private:
    Ref<Transform> _t;
    Part _part;
    std::vector<Vector3> _offsets;
    Vector3 _position;
    Quaternion _rotation;
    Vector3 _scale;
};

// The duration must be the one the offsets were made for, since their number of swings was worked
// out from it.
Tween Vibrate(Transform* t, Part part, std::vector<Vector3> offsets, float duration) {
    return Start(std::make_unique<VibrationDriver>(t, part, std::move(offsets)), duration, t);
}

Tween MoveAxis(Transform* t, int axis, bool local, float end, float duration, bool snapping) {
    AxisAccess a;
    a.local = local;
    a.axis = axis;
    return StartValue<float>(t, a, end, duration, snapping);
}

// Chooses how the end angles are understood: as a rotation to reach, as numbers to run to, or as
// an amount to add.
Tween RotateIn(Transform* t, Vector3 end, float duration, RotateMode mode, bool local) {
    RotationAccess access;
    // Needed for AddRotationDriver, which takes the access as it is; the other modes go through
    // StartValue, which sets the reference itself.
    access.t = t;
    access.local = local;
    switch (mode) {
        case RotateMode::Fast:
            // As a quaternion, 720 degrees is the same rotation as 0, so this mode makes no turn
            // for it, and an end 270 degrees away is reached by going 90 the other way.
            return StartValue<Quaternion>(t, access, Quaternion::Euler(end), duration);
        case RotateMode::FastBeyond360: {
            EulerAccess euler;
            euler.local = local;
            return StartValue<Vector3>(t, euler, end, duration);
        }
        case RotateMode::LocalAxisAdd:
        case RotateMode::WorldAxisAdd:
            return Start(
                std::make_unique<AddRotationDriver>(access, end, mode == RotateMode::WorldAxisAdd),
                duration, t);
    }
    // Reached only for a value outside the enum; the caller then gets an inert handle.
    return {};
}

}  // namespace

Tween Move(Transform* t, Vector3 end, float duration, bool snapping) {
    return StartValue<Vector3>(t, PositionAccess{}, end, duration, snapping);
}
Tween MoveX(Transform* t, float end, float d, bool snap) {
    return MoveAxis(t, 0, false, end, d, snap);
}
Tween MoveY(Transform* t, float end, float d, bool snap) {
    return MoveAxis(t, 1, false, end, d, snap);
}
Tween MoveZ(Transform* t, float end, float d, bool snap) {
    return MoveAxis(t, 2, false, end, d, snap);
}

Tween LocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
    PositionAccess a;
    a.local = true;
    return StartValue<Vector3>(t, a, end, duration, snapping);
}
Tween LocalMoveX(Transform* t, float end, float d, bool snap) {
    return MoveAxis(t, 0, true, end, d, snap);
}
Tween LocalMoveY(Transform* t, float end, float d, bool snap) {
    return MoveAxis(t, 1, true, end, d, snap);
}
Tween LocalMoveZ(Transform* t, float end, float d, bool snap) {
    return MoveAxis(t, 2, true, end, d, snap);
}

Tween Scale(Transform* t, Vector3 end, float duration) {
    return StartValue<Vector3>(t, ScaleAccess{}, end, duration);
}
Tween Scale(Transform* t, float end, float duration) {
    return Scale(t, Vector3(end, end, end), duration);
}

Tween Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    return RotateIn(t, endEuler, duration, mode, false);
}
Tween LocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    return RotateIn(t, endEuler, duration, mode, true);
}

Tween Jump(Transform* t, Vector3 end, float power, int jumps, float duration) {
    PositionAccess a;
    // Set by hand because a jump bypasses StartValue; local stays false, so the end is a world
    // position.
    a.t = t;
    return Start(std::make_unique<JumpDriver>(a, end, power, jumps), duration, t);
}

// The offsets are drawn now, when the tween is made, while the rest value they are added to is
// read in Startup, after any delay.
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Vibrate(t, Part::Position,
                   ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}
Tween ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness,
                         fadeOut);
}
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Vibrate(t, Part::Rotation,
                   ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                 bool fadeOut) {
    return Vibrate(t, Part::Scale, ShakeOffsets(duration, strength, vibrato, randomness, fadeOut),
                   duration);
}

// Punches differ from shakes only in how the offset list is made; both are played back by
// VibrationDriver.
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Vibrate(t, Part::Position, PunchOffsets(duration, punch, vibrato, elasticity), duration);
}
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Vibrate(t, Part::Rotation, PunchOffsets(duration, punch, vibrato, elasticity), duration);
}
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Vibrate(t, Part::Scale, PunchOffsets(duration, punch, vibrato, elasticity), duration);
}

}  // namespace engine::Tweens
