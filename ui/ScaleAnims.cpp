/*
 * Drives an object's scale with tweens: one component replays a timed sequence at each enable, the
 * other starts one endless tween and leaves it running.
 */
#include "ui/ScaleAnims.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"

void ScaleAnimNoLoop::OnEnable() {
    engine::Transform* t = transform();
    // A pop-in still running from an earlier switch-on must not pull against the new one.
    engine::Tweens::Kill(t);
    t->SetLocalScale(engine::Vector3(0, 0, 0));
    engine::Sequence seq = engine::Tweens::Sequence();
    seq.AppendInterval(startTime)
        .Append(engine::Tweens::Scale(t, maxScale, scaleBigTime))
        .Append(engine::Tweens::Scale(t, 1.0f, scaleSmallTime));
    // Binds the whole sequence to the transform, which is what lets the Kill at the next enable
    // find it, even during the initial wait.
    seq.SetTarget(t);
}

void ScaleAnimNoLoop::Register(engine::TypeRegistry& r) {
    r.Add<ScaleAnimNoLoop>("ScaleAnimNoLoop")
        .Field("scaleBigTime", &ScaleAnimNoLoop::scaleBigTime)
        .Field("scaleSmallTime", &ScaleAnimNoLoop::scaleSmallTime)
        .Field("maxScale", &ScaleAnimNoLoop::maxScale)
        .Field("startTime", &ScaleAnimNoLoop::startTime);
}

void ScaleUpAndDown::Start() {
    engine::Transform* t = transform();
    // `from` multiplies the scale the object has, while `to` is absolute. With the defaults, an
    // object at 1 swings between 0.8 and 1.2, but one at 2 starts from 1.6 and swings to 1.2.
    t->SetLocalScale(t->localScale() * from);
    engine::Tweens::Scale(t, to, duration)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void ScaleUpAndDown::Register(engine::TypeRegistry& r) {
    r.Add<ScaleUpAndDown>("ScaleUpAndDown")
        .Field("from", &ScaleUpAndDown::from)
        .Field("to", &ScaleUpAndDown::to)
        .Field("duration", &ScaleUpAndDown::duration);
}
