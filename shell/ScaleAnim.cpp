/*
 * Sets a starting scale when the object starts, then hands the swinging to one endless tween, so
 * no per-frame code is needed here.
 */
#include "shell/ScaleAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace UI {

void ScaleAnim::Start() {
    transform()->SetLocalScale(engine::Vector3::one * fromValue);
    StartScaling();
}

void ScaleAnim::StartScaling() {
    // Without loop the object simply rests at fromValue.
    if (!loop) return;
    engine::Tweens::Scale(transform(), engine::Vector3::one * toValue, scaleTime)
        .SetDelay(startTime)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::OutSine);
}

void ScaleAnim::StopScaling() {
    // The tween goes first, since a running one would overwrite the scale set next.
    engine::Tweens::Kill(gameObject());
    transform()->SetLocalScale(engine::Vector3::one);
}

void ScaleAnim::Register(engine::TypeRegistry& r) {
    r.Add<ScaleAnim>("UI::ScaleAnim")
        .Field("startTime", &ScaleAnim::startTime)
        .Field("fromValue", &ScaleAnim::fromValue)
        .Field("toValue", &ScaleAnim::toValue)
        .Field("scaleTime", &ScaleAnim::scaleTime)
        .Field("loop", &ScaleAnim::loop)
        .Method("StartScaling", &ScaleAnim::StartScaling)
        .Method("StopScaling", &ScaleAnim::StopScaling);
}

}  // namespace UI
