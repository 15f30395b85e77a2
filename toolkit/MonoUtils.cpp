/*
 * Runs timed motions, fades and effects for a scene as coroutines on one component. A public call
 * checks its target and starts a routine, which holds the target by Ref, advances a fraction from
 * 0 to 1 by frame time and tests the Ref again after each wait. Coins and the archery move hand
 * their paths to PathTween instead, and the smoke effect reuses inactive objects from a pool. The
 * coin counter and countdown calls work on scene objects that may be unset, and then do nothing.
 */
#include "toolkit/MonoUtils.h"

#include <limits>
#include <utility>

#include "base/CUtils.h"
#include "base/Timer.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SortingLayers.h"
#include "engine/time/Time.h"
#include "engine/tween/PathTween.h"

using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// One step of a linear motion; a time of 0 or less ends it on the first step.
float Advance(float t, float time) {
    // The negated test also catches a NaN time. Infinity makes every t < 1 loop stop after this
    // step, and Clamp01 turns it into the end value.
    if (!(time > 0)) return std::numeric_limits<float>::infinity();
    // t is the fraction of the motion done, not seconds: a 0.02 second frame in a 0.5 second
    // motion adds 0.04.
    return t + engine::Time::deltaTime() / time;
}

// The last step usually overshoots, for example 0.98 + 0.04 = 1.02, so callers clamp before they
// interpolate.
float Clamp01(float t) { return engine::Mathf::Clamp01(t); }

}  // namespace

// A later component replaces instance when it wakes. The listener registration made here is paired
// with the Clear in OnDestroy, which passes the same pointer.
void MonoUtils::Awake() {
    instance = this;
    MotionListener::helper.Set(this, this);
}

void MonoUtils::OnDestroy() { MotionListener::helper.Clear(this); }

// Only hides the display; CancelCountDown is the call that stops the run.
void MonoUtils::HideCountdown() {
    if (countdown) countdown->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- linear motions

void MonoUtils::MoveByTime(Transform* targetTrans, Vector3 targetPos, float time,
                           Callback callBack) {
    // MoveRoutine reads the target's position before its first test of the Ref, so null or
    // destroyed targets must be turned away here.
    if (!engine::IsAlive(targetTrans)) return;
    StartCoroutine(MoveRoutine(targetTrans, targetPos, time, std::move(callBack)));
}

// Each step is computed from the fixed start, so rounding does not build up in the position. With
// time 1 and frames of 0.25 seconds, t takes the values 0.25, 0.5, 0.75 and 1, and the callback
// runs one frame after the last of them.
engine::Routine MonoUtils::MoveRoutine(Ref<Transform> target, Vector3 end, float time,
                                       Callback callBack) {
    const Vector3 start = target->position();
    float t = 0;
    while (t < 1) {
        // The target can be destroyed while the routine is suspended, so the Ref is tested before
        // each use after a wait.
        if (!target) co_return;
        t = Advance(t, time);
        target->SetPosition(start + (end - start) * Clamp01(t));
        co_await engine::NextFrame();
    }
    if (!target) co_return;
    // Lands on the exact end value, whatever rounding in the interpolation or another mover did
    // during the last wait.
    target->SetPosition(end);
    if (callBack) callBack();
}

void MonoUtils::ScaleByTime(Transform* targetObj, Vector3 targetScale, float time,
                            Callback callBack) {
    if (!engine::IsAlive(targetObj)) return;
    StartCoroutine(ScaleRoutine(targetObj, targetScale, time, std::move(callBack)));
}

// Same scheme as MoveRoutine, on the local scale; it too relies on its caller to pass a live
// target.
engine::Routine MonoUtils::ScaleRoutine(Ref<Transform> target, Vector3 end, float time,
                                        Callback callBack) {
    const Vector3 start = target->localScale();
    float t = 0;
    while (t < 1) {
        if (!target) co_return;
        t = Advance(t, time);
        target->SetLocalScale(start + (end - start) * Clamp01(t));
        co_await engine::NextFrame();
    }
    if (!target) co_return;
    target->SetLocalScale(end);
    if (callBack) callBack();
}

void MonoUtils::MoveByPathAndTime(Transform* targetTrans, Vector3 targetPos, float time,
                                  Callback callBack) {
    if (!engine::IsAlive(targetTrans)) return;
    StartCoroutine(PathRoutine(targetTrans, targetPos, time, std::move(callBack)));
}

engine::Routine MonoUtils::PathRoutine(Ref<Transform> target, Vector3 end, float time,
                                       Callback callBack) {
    const Vector3 start = target->position();
    const Vector3 control = CUtils::GetMiddlePoint(start, end, -1.3f);
    // Both legs get half the time whatever their lengths. They are straight lines, so the path has
    // a corner at the control point.
    const float leg = time / 2;
    float t = 0;
    while (t < 1) {
        if (!target) co_return;
        t = Advance(t, leg);
        target->SetPosition(start + (control - start) * Clamp01(t));
        co_await engine::NextFrame();
    }
    // The second leg starts on the frame that ended the first.
    t = 0;
    while (t < 1) {
        if (!target) co_return;
        t = Advance(t, leg);
        target->SetPosition(control + (end - control) * Clamp01(t));
        co_await engine::NextFrame();
    }
    if (!target) co_return;
    target->SetPosition(end);
    if (callBack) callBack();
}

// PathTween does the moving, while ArcheryRoutine only waits for the same time to run the
// callback. The two are not linked, so both must be given the same time.
void MonoUtils::MoveArcheryByPaths(Transform* archery, Vector3 endPost, float time,
                                   Callback callBack) {
    if (!engine::IsAlive(archery)) return;
    const Vector3 here = archery->position();
    const Vector3 points[] = {here, CUtils::GetMiddlePoint(here, endPost, -2.0f), endPost};
    engine::PathTween::MoveInTime(archery, engine::PathTween::Smooth(points, 8), time);
    StartCoroutine(ArcheryRoutine(archery, time, std::move(callBack)));
}

engine::Routine MonoUtils::ArcheryRoutine(Ref<Transform> archery, float time, Callback callBack) {
    co_await engine::WaitForSeconds(time);
    // Destroying the archery object during the wait drops the callback.
    if (archery && callBack) callBack();
}

void MonoUtils::ValueToByTime(std::function<void(float)> valueOut, float start, float end,
                              float time, Callback onDone) {
    StartCoroutine(ValueRoutine(std::move(valueOut), start, end, time, std::move(onDone)));
}

// There is no target to watch here, so the routine goes on while this component runs it. Objects
// captured by valueOut or onDone must be checked by those functions themselves.
engine::Routine MonoUtils::ValueRoutine(std::function<void(float)> valueOut, float start, float end,
                                        float time, Callback onDone) {
    float t = 0;
    while (t < 1) {
        t = Advance(t, time);
        if (valueOut) valueOut(start + (end - start) * Clamp01(t));
        co_await engine::NextFrame();
    }
    // Repeats the end value already sent by the last step, so valueOut must accept receiving it
    // twice.
    if (valueOut) valueOut(end);
    if (onDone) onDone();
}

void MonoUtils::MoveRectLocal(engine::RectTransform* rect, Vector3 posTarget, float time,
                              Callback onDone) {
    if (!engine::IsAlive(rect)) return;
    // The z of the target is dropped, because the anchored position has two axes.
    StartCoroutine(RectRoutine(rect, Vector2(posTarget.x, posTarget.y), time, std::move(onDone)));
}

engine::Routine MonoUtils::RectRoutine(Ref<engine::RectTransform> rect, Vector2 end, float time,
                                       Callback onDone) {
    const Vector2 start = rect->anchoredPosition();
    float t = 0;
    while (t < 1) {
        if (!rect) co_return;
        t = Advance(t, time);
        rect->SetAnchoredPosition(start + (end - start) * Clamp01(t));
        co_await engine::NextFrame();
    }
    // No final write is needed: the last step already used a fraction clamped to 1.
    if (rect && onDone) onDone();
}

// Angles are blended as plain numbers, not along the shortest turn: from 350 to 10 the halfway
// value is 180. Pass 350 and 370 to turn 20 degrees forward. The current rotation is not read, and
// the x and y angles are set to 0.
void MonoUtils::RotateLocal(Transform* obj, float startAngle, float endAndle, float time,
                            Callback onDone) {
    if (!engine::IsAlive(obj)) return;
    StartCoroutine(RotateRoutine(obj, startAngle, endAndle, time, std::move(onDone)));
}

engine::Routine MonoUtils::RotateRoutine(Ref<Transform> obj, float startAngle, float endAngle,
                                         float time, Callback onDone) {
    float t = 0;
    while (t < 1) {
        if (!obj) co_return;
        t = Advance(t, time);
        obj->SetLocalEulerAngles(Vector3(0, 0, startAngle + (endAngle - startAngle) * Clamp01(t)));
        co_await engine::NextFrame();
    }
    if (obj && onDone) onDone();
}

void MonoUtils::WaitEndFame(Callback callBack) {
    StartCoroutine(EndOfFrameRoutine(std::move(callBack)));
}

// Also used by FadeIn to deliver its callback when it is given no renderer.
engine::Routine MonoUtils::EndOfFrameRoutine(Callback callBack) {
    co_await engine::WaitForEndOfFrame();
    if (callBack) callBack();
}

// ---------------------------------------------------------------- fades

void MonoUtils::FadeIn(engine::SpriteRenderer* obj, float duration, Callback callback) {
    // A null renderer counts as a finished fade, so the callback still runs at the end of the
    // frame. The test must come before IsAlive, which would drop the callback along with the fade.
    if (!obj) {
        StartCoroutine(EndOfFrameRoutine(std::move(callback)));
        return;
    }
    if (!engine::IsAlive(obj)) return;
    StartCoroutine(FadeInRoutine(obj, duration, std::move(callback)));
}

engine::Routine MonoUtils::FadeInRoutine(Ref<engine::SpriteRenderer> renderer, float duration,
                                         Callback callback) {
    // Read once, so red, green and blue keep their starting values and a colour change made by
    // others during the fade is overwritten.
    engine::Color color = renderer->color();
    float t = 0;
    // Capturing by reference works because t, color and renderer live in the coroutine frame and
    // survive each wait.
    auto step = [&] {
        t = Advance(t, duration);
        color.a = Clamp01(t);
        renderer->SetColor(color);
    };
    // Runs before any wait, so the sprite drops to its first low alpha within the call instead of
    // showing one frame at its old alpha.
    step();
    // Later steps run at the end of each frame, after everything else has drawn its state.
    while (true) {
        co_await engine::WaitForEndOfFrame();
        if (!renderer) co_return;
        // Tested after the wait, so a full step is held until the next end of frame before the
        // fade closes.
        if (t >= 1) break;
        step();
    }
    color.a = 1;
    renderer->SetColor(color);
    // One more wait lets the opaque sprite be drawn before the callback can change anything.
    co_await engine::WaitForEndOfFrame();
    if (renderer && callback) callback();
}

void MonoUtils::FadeOut(engine::SpriteRenderer* obj, float duration, Callback callback) {
    if (!engine::IsAlive(obj)) return;
    StartCoroutine(FadeOutRoutine(obj, duration, std::move(callback)));
}

// Unlike FadeInRoutine, this calls back in the same step that sets alpha to 0. With duration 1 and
// frames of 0.25 seconds the alphas are 0.75, 0.5, 0.25 and then 0. A duration of 0 or less hides
// the sprite and calls back without any wait.
engine::Routine MonoUtils::FadeOutRoutine(Ref<engine::SpriteRenderer> renderer, float duration,
                                          Callback callback) {
    engine::Color color = renderer->color();
    float t = 0;
    while (true) {
        if (!renderer) co_return;
        t = Advance(t, duration);
        if (t >= 1) break;
        color.a = 1 - Clamp01(t);
        renderer->SetColor(color);
        co_await engine::NextFrame();
    }
    color.a = 0;
    renderer->SetColor(color);
    if (callback) callback();
}

void MonoUtils::FadeIn(Transform* obj, float duration, Callback callback) {
    if (!engine::IsAlive(obj)) return;
    // Must come before the search below, which collects active sprites only.
    obj->gameObject()->SetActive(true);
    const auto renderers = obj->GetComponentsInChildren<engine::SpriteRenderer>();
    // With three sprites only index 2 receives the callback. With none the loop does not run, and
    // the callback is not called.
    for (size_t i = 0; i < renderers.size(); ++i)
        FadeIn(renderers[i], duration, i + 1 == renderers.size() ? callback : nullptr);
}

// The object stays active after the fade; a caller that wants it off has to do that in the
// callback.
void MonoUtils::FadeOut(Transform* obj, float duration, Callback callback) {
    if (!engine::IsAlive(obj)) return;
    const auto renderers = obj->GetComponentsInChildren<engine::SpriteRenderer>();
    for (size_t i = 0; i < renderers.size(); ++i)
        FadeOut(renderers[i], duration, i + 1 == renderers.size() ? callback : nullptr);
}

// ---------------------------------------------------------------- smoke effect

void MonoUtils::ShowEffect(Vector3 pos, float scale, Callback callback, Callback CallBackEndAnim) {
    // Both callbacks are replaced before an effect is found, so even a call that ends up showing
    // nothing overrides the earlier pair.
    _callbackEffectSmoke = std::move(callback);
    _CallBackEndAnimEffectSmoke = std::move(CallBackEndAnim);
    // A pooled effect destroyed from outside is no longer there to reuse.
    std::erase_if(objEffects, [](const Ref<engine::GameObject>& e) { return !e; });
    engine::GameObject* effect = nullptr;
    // Entries are used without a test here, which relies on the dead ones having been erased just
    // above. An inactive entry counts as free.
    for (const auto& e : objEffects) {
        if (!e->activeInHierarchy()) {
            effect = e.get();
            break;
        }
    }
    // The pool grows only when every entry is busy, so its size follows the largest number of
    // effects shown at once.
    if (!effect) {
        if (!effectSmoke) return;
        effect = engine::Instantiate(effectSmoke.get());
        if (!effect) return;
        objEffects.push_back(effect);
    }
    effect->SetActive(true);
    effect->transform()->SetPosition(pos);
    effect->transform()->SetLocalScale(Vector3::one * scale);
}

void MonoUtils::CallbackEffectSmoke() {
    // A copy: the callback may show the next effect and replace itself.
    if (Callback fn = _callbackEffectSmoke) fn();
}

void MonoUtils::CallBackEndAnimEffectSmoke() {
    // Copied before the call for the same reason as in CallbackEffectSmoke.
    if (Callback fn = _CallBackEndAnimEffectSmoke) fn();
}

// ---------------------------------------------------------------- flying coins

void MonoUtils::MoveOneGold(CategoryGoldFly categoryGoldFly, Vector3 posStart, int valueGold,
                            engine::GameObject* root, bool endGold, int speed, Callback action) {
    MoveGold(categoryGoldFly, posStart, valueGold, root, endGold, speed, -0.4f);
    if (action) action();
}

void MonoUtils::MoveGold(CategoryGoldFly categoryGoldFly, Vector3 posStart, int valueGold,
                         engine::GameObject* root, bool endGold, int speed, float delta) {
    // The target's position is read once at launch, so a counter that moves later is not followed.
    if (!posTargetGoldFly) return;
    FlyCoin(categoryGoldFly, posStart, posTargetGoldFly->transform()->position(), valueGold, root,
            endGold, speed, delta);
}

void MonoUtils::MoveGoldPosToPost(CategoryGoldFly categoryGoldFly, Vector3 posStart,
                                  Vector3 postEnd, int valueGold, engine::GameObject* root,
                                  bool endgold, int speed, float delta) {
    FlyCoin(categoryGoldFly, posStart, postEnd, valueGold, root, endgold, speed, delta);
}

void MonoUtils::FlyCoin(CategoryGoldFly categoryGoldFly, Vector3 posStart, Vector3 posEnd,
                        int valueGold, engine::GameObject* root, bool endGold, int speed,
                        float delta) {
    // Inside this class GoldFly means the template member, which is why the call to SetUp below
    // needs the leading :: to reach the global name.
    if (!GoldFly) return;
    // Start and end are flattened to z = 0, so the bent path is worked out in one plane.
    const Vector3 start(posStart.x, posStart.y, 0);
    const Vector3 end(posEnd.x, posEnd.y, 0);
    const Vector3 control = CUtils::GetMiddlePoint(start, end, delta);
    engine::GameObject* coin = engine::Instantiate(GoldFly.get());
    if (!coin) return;
    ::GoldFly::SetUp(coin, categoryGoldFly, engine::IsAlive(root) ? root : nullptr, endGold,
                     valueGold);
    Transform* t = coin->transform();
    t->SetPosition(start);
    t->SetLocalScale(Vector3::one * 0.4f);
    engine::PathOptions move;
    // The end of the flight is reported by name, so the compiler will not notice if the handler is
    // renamed.
    move.completeMessage = "OnMoveComplete";
    engine::PathTween::MoveAtSpeed(t, {start, control, end}, static_cast<float>(speed), move);
    // Growth from 0.4 to full size takes a fixed 0.3 seconds, while the flight is given a speed
    // and so lasts longer on a longer path.
    engine::PathTween::ScaleTo(t, Vector3::one, 0.3f);
}

// ---------------------------------------------------------------- coin counter

void MonoUtils::PlaceIndicator(const char* sortingLayer, int order, bool reparent) {
    // Both objects are required; with either one unset nothing is changed.
    if (!canIndicatorTopRight || !rightButtonGold) return;
    if (!rightButtonGold->activeInHierarchy()) rightButtonGold->SetActive(true);
    engine::Canvas* canvas = canIndicatorTopRight.get();
    canvas->overrideSorting = true;
    // Only the raised form moves the button under the canvas. The lowered form changes the sorting
    // and leaves the parent as it is.
    if (reparent) {
        canvas->gameObject()->SetActive(true);
        rightButtonGold->transform()->SetParent(canvas->transform());
    }
    int layer = engine::SortingLayers::IdOf(sortingLayer);
    // A negative id is taken as an unknown layer name and replaced by the default layer.
    if (layer < 0) layer = engine::SortingLayers::IdOf("Default");
    canvas->sortingLayerID = layer;
    canvas->sortingOrder = order;
}

void MonoUtils::SetIndicatorGold_PlayerUp() { PlaceIndicator("UIEffect", 10, true); }

void MonoUtils::SetIndicatorGold_PlayerDown() { PlaceIndicator("Default", 5, false); }

void MonoUtils::HideIndicatorGold(float delay) {
    // The timer may fire after this component is destroyed, hence the Ref. Only the button is
    // hidden, and the next PlaceIndicator turns it on again.
    Ref<MonoUtils> self(this);
    Timer::Schedule(this, delay, [self] {
        if (self && self->rightButtonGold) self->rightButtonGold->SetActive(false);
    });
}

// ---------------------------------------------------------------- countdown

void MonoUtils::OnCountDown(int startTime, int endTime, int speed, int timeCheckUI,
                            Callback callback, Callback callbackUITime) {
    if (!countdown) return;
    // Activated before the run starts, because HideCountdown may have left it inactive. With no
    // countdown set, neither callback is called.
    countdown->gameObject()->SetActive(true);
    countdown->RunTime(startTime, endTime, speed, timeCheckUI, std::move(callback),
                       std::move(callbackUITime));
}

void MonoUtils::FlickerClock() {
    if (countdown) countdown->RunAnim_1();
}

// Stops the run but leaves the display visible.
void MonoUtils::CancelCountDown() {
    if (countdown) countdown->CancelRunTime();
}

// Methods are registered by name so that data can call them; the smoke pair is reached this way
// from animation events. Renaming a C++ member does not change its registered string.
void MonoUtils::Register(engine::TypeRegistry& r) {
    r.Record<EffectClip>("MonoUtils::EffectClip")
        .Field("name", &EffectClip::name)
        .Field("length", &EffectClip::length);
    r.Add<MonoUtils>("MonoUtils")
        .Field("posTargetGoldFly", &MonoUtils::posTargetGoldFly)
        .Field("GoldFly", &MonoUtils::GoldFly)
        .Field("canIndicatorTopRight", &MonoUtils::canIndicatorTopRight)
        .Field("rightButtonGold", &MonoUtils::rightButtonGold)
        .Field("effectSmoke", &MonoUtils::effectSmoke)
        .Field("objEffects", &MonoUtils::objEffects)
        .Field("clipEffect", &MonoUtils::clipEffect)
        .Field("countdown", &MonoUtils::countdown)
        .Method("CallbackEffectSmoke", &MonoUtils::CallbackEffectSmoke)
        .Method("CallBackEndAnimEffectSmoke", &MonoUtils::CallBackEndAnimEffectSmoke)
        .Method("SetIndicatorGold_PlayerUp", &MonoUtils::SetIndicatorGold_PlayerUp)
        .Method("SetIndicatorGold_PlayerDown", &MonoUtils::SetIndicatorGold_PlayerDown)
        .Method("HideIndicatorGold", &MonoUtils::HideIndicatorGold)
        .Method("FlickerClock", &MonoUtils::FlickerClock)
        .Method("CancelCountDown", &MonoUtils::CancelCountDown);
}
