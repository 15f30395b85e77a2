#pragma once
// One curve of a state tied to what it moves: a transform axis, a colour channel of a drawable
// or the active switch of an object, found by path below the animator's object.

#include <string>

#include "engine/assets/AnimatorControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

enum class CurveTarget {
    None,
    LocalPosition,
    LocalScale,
    LocalEulerAngles,
    Color,
    Active,
};

struct CurveBinding {
    CurveTarget target = CurveTarget::None;
    int channel = 0;  // x/y/z or r/g/b/a
    Ref<GameObject> object;
    Ref<Component> colored;  // for colour curves

    // Resolves the curve below `root`; problems are logged once here and leave it unbound.
    static CurveBinding Bind(const AnimatorCurve& curve, GameObject& root);
    // Writes the curve's value at `time` seconds of the clip.
    void Apply(const AnimatorCurve& curve, float time) const;
};

// Linear between keys, holding the first and last values outside them; 0 without keys.
float SampleCurve(const std::vector<Vector2>& keys, float time);
// The value of the last key at or before `time` (the first key's before it): for switches.
float SampleCurveStep(const std::vector<Vector2>& keys, float time);

}  // namespace engine
