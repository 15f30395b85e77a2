/*
 * Starts tweens on transforms, rects and graphics, and files them under the owning transform so
 * they can be listed, paused or killed later. Most starters build a library tween and pass it to
 * StandardStart, which sets ease, callbacks and delay and then files it. Two static registries are
 * kept: tweenerDic for moves, scales, rotations, shakes and fades, tweenDic for jumps, values and
 * delayed calls. An entry holds no tweens, just a string id that is stamped on each filed tween
 * and used to find them again. Entries leave through the kill methods, ClearDic, Prune or Sweep.
 */
#include "base/TweenControl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::Ref;
using engine::Transform;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {

// A completion that stays silent once the animated object is gone: a kill with completion may
// reach a target destroyed since the last tween step.
TweenControl::Callback WhileAlive(const engine::Object* target, TweenControl::Callback fn) {
    if (!fn) return nullptr;
    // No target means no gate: ValueTo passes null, so its completion runs whatever became of the
    // owner.
    if (!target) return fn;
    // Holds the object's life record, not its pointer, so the check does not touch a destroyed
    // object.
    return [life = target->Life(), fn = std::move(fn)] {
        if (life->alive) fn();
    };
}

// Tells HopDriver how to read and write one kind of position; it needs the members t, Alive, Get
// and Set.
struct WorldPosition {
    Ref<Transform> t;
    bool Alive() const { return static_cast<bool>(t); }
    Vector3 Get() const { return t->position(); }
    void Set(Vector3 v) const { t->SetPosition(v); }
};

// The same access for a rect's anchored position, which has no z, so Set drops it.
struct AnchoredPosition {
    Ref<engine::RectTransform> t;
    bool Alive() const { return static_cast<bool>(t); }
    Vector3 Get() const { return t->anchoredPosition(); }
    void Set(Vector3 v) const { t->SetAnchoredPosition(Vector2(v.x, v.y)); }
};

// A straight line to the end with one parabola a hop on y; snapping rounds every written value.
template <class Access>
class HopDriver final : public engine::TweenDriver {
public:
    // At least one hop: a count of 0 or less would leave the phase at or below zero and lose the
    // arc.
    HopDriver(Access access, Vector3 end, float power, int hops)
        : _access(std::move(access)), _end(end), _power(power), _hops(std::max(1, hops)) {}
    bool Alive() const override { return _access.Alive(); }
    const engine::Object* Context() const override { return _access.t.get(); }
    // The start is read here and not in the constructor, so the path begins where the object
    // stands when the tween starts up.
    void Startup() override { _start = _access.Get(); }
    // Length of the straight line; the height of the hops is not counted.
    float Distance() const override { return (_end - _start).magnitude(); }
    void SetSnapping(bool on) override { _snapping = on; }
    // With 2 hops and a power of 30, eased 0.25 gives phase 0.5 and f 0.5, so y gains 30 * 4 *
    // 0.25 = 30, the top of the first hop. At eased 0.5 the phase is 1 and f is 0, back on the
    // line.
    void Apply(float eased, int) override {
        Vector3 p = Vector3::LerpUnclamped(_start, _end, eased);
        // Clamped although the line is not: an eased value past either end moves on along the
        // line, but its phase is a whole number, so f is 0 and no hop is added.
        const float phase = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(_hops);
        const float f = phase - std::floor(phase);
        p.y += _power * 4.0f * f * (1.0f - f);
        // Rounded after the hop is added, so the written y is whole too.
        if (_snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
        if (_access.Alive()) _access.Set(p);
    }

private:
    Access _access;
    // Filled by Startup; Distance and Apply depend on it.
    Vector3 _start;
    Vector3 _end;
    float _power;
    int _hops;
    bool _snapping = false;
};

// One axis of the anchored position; the other is left as it is each step.
Tween AnchorAxis(engine::RectTransform* rect, int axis, float end, float time) {
    Ref<engine::RectTransform> ref(rect);
    auto get = [ref, axis] { return ref->anchoredPosition()[axis]; };
    auto set = [ref, axis](float v) {
        // Read afresh each step, so an x tween and a y tween on one rect do not undo each other.
        // MoveFollowBenzier runs such a pair.
        Vector2 p = ref->anchoredPosition();
        p[axis] = v;
        ref->SetAnchoredPosition(p);
    };
    // The two lambdas tell the library nothing about the object, so the target is set by hand;
    // KillTweener kills by target and would miss this tween without it.
    return Tweens::To(get, set, end, time).SetTarget(rect);
}

engine::Sequence JumpSequence(Tween hop, const engine::Object* target, bool snapping) {
    // Snapping goes to the inner hop, whose driver does the rounding. Ease, delay and callbacks
    // are put on the sequence by StandardStart.
    hop.SetSnapping(snapping);
    engine::Sequence seq = Tweens::Sequence();
    seq.Append(hop);
    // Aimed at the object, so a kill by target stops the whole jump.
    seq.SetTarget(target);
    return seq;
}

// Indexed by the value of EaseType, so the order must follow the enum: 0 is Linear, 3 is
// InOutBack, 6 is OutQuad.
constexpr const char* kEaseNames[] = {"Linear",    "OutBack", "InBack", "InOutBack",
                                      "InOutQuad", "InQuad",  "OutQuad"};

}  // namespace

// A value past the table, such as EaseType 7, logs a warning and plays Linear. A negative value
// becomes a huge index in the cast and ends the same way.
engine::Ease LibraryEase(EaseType easeType) {
    const auto index = static_cast<size_t>(easeType);
    if (index < std::size(kEaseNames)) return engine::EaseFromName(kEaseNames[index]);
    engine::Debug::LogWarning("[TweenControl] EaseType " + std::to_string(index) +
                              " names no ease; playing Linear");
    return engine::Ease::Linear;
}

// ---------------------------------------------------------------- service

TweenControl* TweenControl::GetInstance() {
    // The reference also reads false once the service object has been destroyed, so the next call
    // builds a new one.
    if (!_instance) Init();
    return _instance.get();
}

// Points the instance at a new service object and empties both registries. Tweens still running go
// on, but can no longer be listed; their kill callbacks find no entry and do nothing. The counter
// behind the ids is not reset, so new entries cannot share an id with those older tweens.
TweenControl* TweenControl::Init() {
    engine::GameObject* go = engine::GameObject::Create(NAME);
    TweenControl* service = go->AddComponent<TweenControl>();
    _instance = service;
    tweenerDic = Registry();
    tweenDic = Registry();
    // A threshold of 0 makes the first filing sweep, which then raises it to 64.
    _tweenerSweepAt = 0;
    _tweenSweepAt = 0;
    engine::DontDestroyOnLoad(go);
    Tweens::Manager();
    return service;
}

// A plain number, so kill callbacks can keep it and use it after the transform is gone.
uint64_t TweenControl::Key(const Transform* t) { return t->GetInstanceID(); }

// The first filing for an owner makes its entry and id; later ones in the same registry reuse that
// id, so one lookup finds them all. The counter is shared by both registries, so an owner filed in
// both has two different ids.
void TweenControl::File(Registry& dic, const Transform* owner, const Tween& tween) {
    auto [it, made] = dic.try_emplace(Key(owner));
    if (made) {
        it->second.life = owner->Life();
        // Short enough to stay inside the string's own buffer: filings copy it into the library.
        it->second.file = "TC#" + std::to_string(++_filesMade);
    }
    // SetId needs a handle that is not const; the copy refers to the same tween.
    Tween filed = tween;
    filed.SetId(it->second.file);
    // Comes last because it may erase entries, and nothing after it uses the iterator.
    Sweep(dic);
}

// Asks the library by id, since the entry keeps no count of its tweens.
bool TweenControl::Running(const Entry& entry) { return Tweens::IsTweeningById(entry.file); }

// Run by the kill callbacks. The entry of a living owner stays even when it has no tweens left,
// and its id is reused. A dead owner's entry goes once nothing runs under its id, so with two
// tweens the first kill leaves the entry while the second still runs.
void TweenControl::Prune(Registry& dic, uint64_t key) {
    auto it = dic.find(key);
    if (it == dic.end() || it->second.life->alive) return;
    if (!Running(it->second)) dic.erase(it);
}

void TweenControl::Sweep(Registry& dic) {
    // The threshold is chosen by the address of the registry, so the argument must be tweenerDic
    // or tweenDic itself, not a copy.
    size_t& at = &dic == &tweenerDic ? _tweenerSweepAt : _tweenSweepAt;
    if (dic.size() < at) return;
    // Objects destroyed after their animations ended leave entries that no kill callback
    // visits; sweeping each time the registry doubles keeps the cost per filing constant.
    std::erase_if(dic,
                  [](const auto& kv) { return !kv.second.life->alive && !Running(kv.second); });
    // If 50 entries survive, the next sweep waits for 100; if 20 survive, it waits for 64, so
    // small registries are not scanned at each filing.
    at = std::max<size_t>(64, dic.size() * 2);
}

// Gives a list by value, empty for a null transform or one with no entry, so callers can loop over
// it without checks.
TweenControl::TweenList TweenControl::Listed(const Registry& dic, const Transform* trans) {
    if (!trans) return {};
    auto it = dic.find(Key(trans));
    return it == dic.end() ? TweenList() : Tweens::TweensById(it->second.file);
}

// The key is the transform the tween is filed under; the target is the object whose life gates the
// completion. They differ for graphics, where the target is the component, and for ValueTo, which
// has none. The key must be alive, because its id and life record are read here.
void TweenControl::StandardStart(Tween tween, Registry& dic, const Transform* key,
                                 const engine::Object* target, engine::Ease ease,
                                 Callback onComplete, float delay) {
    const uint64_t id = Key(key);
    tween.SetEase(ease);
    if (onComplete) tween.OnComplete(WhileAlive(target, std::move(onComplete)));
    // Captures the id and not the key, as the kill may come after the transform is destroyed. The
    // registry is static, so the reference to it stays valid.
    tween.OnKill([&dic, id] { Prune(dic, id); });
    tween.SetDelay(delay);
    File(dic, key, tween);
}

// ---------------------------------------------------------------- moves

void TweenControl::Move(Transform* trans, Vector3 targetPoi, float time, Callback onComplete,
                        EaseType easeType, float delay) {
    // For a null or destroyed object nothing starts and onComplete is not called; the other move,
    // scale and rotation starters do the same.
    if (!engine::IsAlive(trans)) return;
    StandardStart(Tweens::Move(trans, targetPoi, time), tweenerDic, trans, trans,
                  LibraryEase(easeType), std::move(onComplete), delay);
}

void TweenControl::MoveLocal(Transform* trans, Vector3 targetPoi, float time, Callback onComplete,
                             EaseType easeType, float delay) {
    if (!engine::IsAlive(trans)) return;
    StandardStart(Tweens::LocalMove(trans, targetPoi, time), tweenerDic, trans, trans,
                  LibraryEase(easeType), std::move(onComplete), delay);
}

void TweenControl::MoveRect(engine::RectTransform* rect, Vector3 targetPoi, float time,
                            Callback onComplete, EaseType easeType, float delay) {
    // The z of the target is dropped, as an anchored position has just x and y.
    MoveRect(rect, Vector2(targetPoi.x, targetPoi.y), time, std::move(onComplete), easeType, delay);
}

void TweenControl::MoveRect(engine::RectTransform* rect, Vector2 targetPoi, float time,
                            Callback onComplete, EaseType easeType, float delay) {
    if (!engine::IsAlive(rect)) return;
    StandardStart(Tweens::AnchorPos(rect, targetPoi, time), tweenerDic, rect, rect,
                  LibraryEase(easeType), std::move(onComplete), delay);
}

// Plays one move through MoveRect, then runs onComplete.
void TweenControl::MoveRectLoop(engine::RectTransform* rect, Vector3 targetPoi, float time,
                                Callback onComplete, EaseType easeType, float delay) {
    MoveRect(rect, targetPoi, time, std::move(onComplete), easeType, delay);
}

void TweenControl::MoveRectX(engine::RectTransform* gameObj, float X, float time,
                             Callback onComplete, EaseType easeType, float delay) {
    if (!engine::IsAlive(gameObj)) return;
    // Axis 0 is x; y stays free for another tween on the same rect.
    StandardStart(AnchorAxis(gameObj, 0, X, time), tweenerDic, gameObj, gameObj,
                  LibraryEase(easeType), std::move(onComplete), delay);
}

void TweenControl::MoveRectY(engine::RectTransform* gameObj, float Y, float time,
                             Callback onComplete, EaseType easeType, float delay) {
    if (!engine::IsAlive(gameObj)) return;
    StandardStart(AnchorAxis(gameObj, 1, Y, time), tweenerDic, gameObj, gameObj,
                  LibraryEase(easeType), std::move(onComplete), delay);
}

// ---------------------------------------------------------------- scales

void TweenControl::Scale(engine::GameObject* gameObj, Vector3 ScaleTo, float time,
                         Callback onComplete, EaseType easeType, float delay) {
    if (!engine::IsAlive(gameObj)) return;
    // Targeted at and filed under the transform, not the GameObject, because the kill and list
    // methods take a transform.
    Transform* t = gameObj->transform();
    StandardStart(Tweens::Scale(t, ScaleTo, time), tweenerDic, t, t, LibraryEase(easeType),
                  std::move(onComplete), delay);
}

void TweenControl::ScaleFromZero(engine::GameObject* gameObj, float time, Callback onComplete,
                                 EaseType easeType, float delay) {
    ScaleFromZero(gameObj, Vector3::one, time, std::move(onComplete), easeType, delay);
}

void TweenControl::ScaleFromZero(engine::GameObject* gameObj, Vector3 scaleTo, float time,
                                 Callback onComplete, EaseType easeType, float delay) {
    if (!engine::IsAlive(gameObj)) return;
    // Zero scale is set before activation, so the object does not appear at its old size first.
    gameObj->transform()->SetLocalScale(Vector3::zero);
    gameObj->SetActive(true);
    Scale(gameObj, scaleTo, time, std::move(onComplete), easeType, delay);
}

// Overwrites the current scale with one and shrinks it to zero. The object is left active at zero
// scale; hiding it is up to onComplete.
void TweenControl::ScaleFromOne(engine::GameObject* gameObj, float time, Callback onComplete,
                                EaseType easeType, float delay) {
    if (!engine::IsAlive(gameObj)) return;
    gameObj->transform()->SetLocalScale(Vector3::one);
    Scale(gameObj, Vector3::zero, time, std::move(onComplete), easeType, delay);
}

// ---------------------------------------------------------------- rotations

void TweenControl::LocalRotate(Transform* trans, Vector3 angle, float duration, Callback onComplete,
                               EaseType easeType) {
    if (!engine::IsAlive(trans)) return;
    StandardStart(Tweens::Rotate(trans, angle, duration, engine::RotateMode::FastBeyond360),
                  tweenerDic, trans, trans, LibraryEase(easeType), std::move(onComplete), 0);
}

// Differs from LocalRotate just in the rotate mode; both start without a delay.
void TweenControl::LocalRotateFast(Transform* trans, Vector3 angle, float duration,
                                   Callback onComplete, EaseType easeType) {
    if (!engine::IsAlive(trans)) return;
    StandardStart(Tweens::Rotate(trans, angle, duration, engine::RotateMode::Fast), tweenerDic,
                  trans, trans, LibraryEase(easeType), std::move(onComplete), 0);
}

// Repeats by chaining: each lap is a new tween, filed again, whose completion calls Spin. The
// delay is therefore waited before each lap, not just the first.
void TweenControl::Spin(Transform* trans, Vector3 lap, float duration, engine::Ease easeType,
                        float delay) {
    if (!engine::IsAlive(trans)) return;
    Ref<Transform> ref(trans);
    // Each lap starts the next; a kill without completion ends the spin.
    auto next = [ref, lap, duration, easeType, delay] {
        // Goes through GetInstance because the service may have been rebuilt since the last lap.
        if (ref) GetInstance()->Spin(ref.get(), lap, duration, easeType, delay);
    };
    StandardStart(Tweens::Rotate(trans, lap, duration, engine::RotateMode::LocalAxisAdd),
                  tweenerDic, trans, trans, easeType, next, delay);
}

// Turns about z. The sign of dir sets the direction and its size multiplies the lap: a cycle of
// 360 with dir -1 gives -360 degrees a lap, and dir 0 gives no turn.
void TweenControl::LocalRotateLoop(Transform* trans, float cycle, float duration, int dir,
                                   engine::Ease easeType, float delay) {
    Spin(trans, Vector3(0, 0, static_cast<float>(dir) * cycle), duration, easeType, delay);
}

void TweenControl::LocalRotateLoopY(Transform* trans, float cycle, float duration, int dir,
                                    engine::Ease easeType, float delay) {
    Spin(trans, Vector3(0, static_cast<float>(dir) * cycle, 0), duration, easeType, delay);
}

// Turns numTurm whole rounds about one axis. With loop set, the returned tween is the first lap
// alone; later laps are new tweens, which GetTweener can find.
Tween TweenControl::Flip(engine::GameObject* objectTarget, NameAxis temp, int numTurm, float time,
                         bool loop, Callback onComplete, EaseType easeType, float delay) {
    // An empty handle, which callers can tell by IsActive.
    if (!engine::IsAlive(objectTarget)) return {};
    Transform* t = objectTarget->transform();
    // 2 turns make 720 degrees in one play of the given time.
    const float turns = static_cast<float>(numTurm) * 360.0f;
    Vector3 angle;
    switch (temp) {
        case NameAxis::numX:
            angle.x = turns;
            break;
        case NameAxis::numY:
            angle.y = turns;
            break;
        case NameAxis::numZ:
            angle.z = turns;
            break;
    }
    if (loop) {
        Ref<engine::GameObject> ref(objectTarget);
        // Carries all the arguments on to the next lap. onComplete is passed along but not run at
        // the end of a lap, since the completion slot is what starts the next one.
        auto again = [ref, temp, numTurm, time, onComplete, easeType, delay] {
            if (ref)
                GetInstance()->Flip(ref.get(), temp, numTurm, time, true, onComplete, easeType,
                                    delay);
        };
        Tween lap = Tweens::Rotate(t, angle, time, engine::RotateMode::LocalAxisAdd);
        StandardStart(lap, tweenerDic, t, t, LibraryEase(easeType), again, delay);
        return lap;
    }
    Tween turn = Tweens::Rotate(t, angle, time, engine::RotateMode::FastBeyond360);
    StandardStart(turn, tweenerDic, t, t, LibraryEase(easeType), std::move(onComplete), delay);
    return turn;
}

// ---------------------------------------------------------------- jumps, shakes, punches

engine::Sequence TweenControl::Jump(Transform* trans, Vector3 endValue, float jumpPower,
                                    int numJump, float time, bool snapping, Callback onComplete,
                                    EaseType easeType, float delay) {
    if (!engine::IsAlive(trans)) return {};
    auto driver = std::make_unique<HopDriver<WorldPosition>>(WorldPosition{trans}, endValue,
                                                             jumpPower, numJump);
    // Linear, because the requested ease goes on the surrounding sequence; easing here as well
    // would apply it twice.
    Tween hop = Tweens::Start(std::move(driver), time, trans, engine::Ease::Linear);
    engine::Sequence seq = JumpSequence(hop, trans, snapping);
    // Filed in tweenDic, so GetTween and PauseTween reach a jump, while GetTweener and
    // PauseTweener do not.
    StandardStart(seq, tweenDic, trans, trans, LibraryEase(easeType), std::move(onComplete), delay);
    return seq;
}

engine::Sequence TweenControl::JumpRect(engine::RectTransform* trans, Vector3 endValue,
                                        float jumpPower, int numJump, float time, bool snapping,
                                        Callback onComplete, EaseType easeType, float delay) {
    if (!engine::IsAlive(trans)) return {};
    // z is zeroed because the access writes just x and y; a caller's z would otherwise count in
    // the distance.
    auto driver = std::make_unique<HopDriver<AnchoredPosition>>(
        AnchoredPosition{trans}, Vector3(endValue.x, endValue.y, 0), jumpPower, numJump);
    Tween hop = Tweens::Start(std::move(driver), time, trans, engine::Ease::Linear);
    engine::Sequence seq = JumpSequence(hop, trans, snapping);
    StandardStart(seq, tweenDic, trans, trans, LibraryEase(easeType), std::move(onComplete), delay);
    return seq;
}

Tween TweenControl::Shake(engine::GameObject* target, float time, Vector3 strength, int vibrato,
                          ShakeType shakeType, float randomness, bool snapping, bool fadeOut,
                          Callback onComplete, EaseType easeType, float delay) {
    if (!engine::IsAlive(target)) return {};
    Transform* t = target->transform();
    Tween shake;
    switch (shakeType) {
        case ShakeType::ShakeTypePosition:
            shake = Tweens::ShakePosition(t, time, strength, vibrato, randomness, fadeOut);
            // Snapping applies to position shakes; for rotation and scale the argument is ignored.
            shake.SetSnapping(snapping);
            break;
        case ShakeType::ShakeTypeRotate:
            shake = Tweens::ShakeRotation(t, time, strength, vibrato, randomness, fadeOut);
            break;
        case ShakeType::ShakeTypeScale:
            shake = Tweens::ShakeScale(t, time, strength, vibrato, randomness, fadeOut);
            break;
    }
    // Reached with an inactive handle when no case matched or the library started nothing. Nothing
    // is filed then, and onComplete is not run.
    if (!shake.IsActive()) return {};
    StandardStart(shake, tweenerDic, t, t, LibraryEase(easeType), std::move(onComplete), delay);
    return shake;
}

Tween TweenControl::PunchScale(Transform* trans, Vector3 punch, float duration, int vibrato,
                               float elasticity, int loop, engine::LoopType loopType,
                               Callback onComplete) {
    if (!engine::IsAlive(trans)) return {};
    Tween punchTween = Tweens::PunchScale(trans, punch, duration, vibrato, elasticity);
    // Wired by hand instead of through StandardStart, so no ease or delay is set on the punch.
    if (onComplete) punchTween.OnComplete(WhileAlive(trans, std::move(onComplete)));
    const uint64_t id = Key(trans);
    punchTween.OnKill([id] { Prune(tweenerDic, id); });
    punchTween.SetLoops(loop, loopType);
    File(tweenerDic, trans, punchTween);
    return punchTween;
}

// Moves out to the target, back to the start, and out again until killed. If the object stands at
// x 0 with target 5 and duration 1, it is at 5 after one second and back at 0 after two.
void TweenControl::PunchPosition(Transform* trans, Vector3 target, float duration) {
    if (!engine::IsAlive(trans)) return;
    // Read once for each shuttle, before the outward move starts, since the return leg has to know
    // where it began.
    const Vector3 p0 = trans->position();
    Ref<Transform> ref(trans);
    const uint64_t id = Key(trans);
    // The return leg is aimed at the object but listed nowhere; its end starts the next shuttle,
    // and its kill still tidies the object's entry.
    auto back = [ref, p0, target, duration, id] {
        if (!ref) return;
        Tweens::Move(ref.get(), p0, duration)
            .OnComplete([ref, target, duration] {
                if (ref) GetInstance()->PunchPosition(ref.get(), target, duration);
            })
            .OnKill([id] { Prune(tweenerDic, id); });
    };
    Tween out = Tweens::Move(trans, target, duration);
    out.OnComplete(back);
    out.OnKill([id] { Prune(tweenerDic, id); });
    File(tweenerDic, trans, out);
}

// ---------------------------------------------------------------- graphics

void TweenControl::FadeAnfa(engine::Image* image, float endColor, float duration,
                            Callback onComplete, engine::Ease easeType, float delay) {
    // The cast selects the Graphic overload; without it this method would call itself without end.
    FadeAnfa(static_cast<engine::Graphic*>(image), endColor, duration, std::move(onComplete),
             easeType, delay);
}

void TweenControl::FadeAnfa(engine::Graphic* graphic, float endColor, float duration,
                            Callback onComplete, engine::Ease easeType, float delay) {
    if (!engine::IsAlive(graphic)) return;
    // Filed under the transform but gated by the graphic, so destroying just the component also
    // silences onComplete.
    StandardStart(Tweens::Fade(graphic, endColor, duration), tweenerDic, graphic->transform(),
                  graphic, easeType, std::move(onComplete), delay);
}

void TweenControl::ColorTo(engine::Graphic* obj, engine::Color32 endColor, float duration,
                           Callback onComplete, engine::Ease easeType, float delay) {
    if (!engine::IsAlive(obj)) return;
    StandardStart(Tweens::ToColor(obj, engine::Color(endColor), duration), tweenerDic,
                  obj->transform(), obj, easeType, std::move(onComplete), delay);
}

// ---------------------------------------------------------------- compound motions

void TweenControl::HightLight(engine::GameObject* go, float scaleBegin, float scaleEnd,
                              float timePerScale, bool hasTimeHightLight, float timeHightLight,
                              float scaleAfterHighLight, Callback callback) {
    if (!engine::IsAlive(go)) return;
    Transform* t = go->transform();
    // Set before the tweens are made, so the pulse swings between scaleBegin and scaleEnd.
    t->SetLocalScale(Vector3::one * scaleBegin);
    Tween pulse = Tweens::Scale(t, Vector3::one * scaleEnd, timePerScale);
    pulse.SetLoops(-1, engine::LoopType::Yoyo);
    const uint64_t id = Key(t);
    pulse.OnKill([id] { Prune(tweenerDic, id); });
    File(tweenerDic, t, pulse);
    // With no time limit the pulse goes on until it is killed, and callback is not used.
    if (!hasTimeHightLight) return;

    // Whole laps that fit in the time; a bad time plays one lap rather than looping forever.
    int laps = 0;
    // 2 seconds at 0.5 a lap gives 4 laps; 1.2 seconds gives 2.4, cut to 2. The division is done
    // in double and capped at INT_MAX, because casting a larger value to int is undefined. A NaN
    // fails the comparisons and leaves 0.
    if (timePerScale > 0 && timeHightLight > 0)
        laps = static_cast<int>(std::min(static_cast<double>(timeHightLight) / timePerScale,
                                         static_cast<double>(INT_MAX)));
    Ref<Transform> ref(t);
    auto settle = [ref, scaleAfterHighLight, callback] {
        if (!ref) return;
        // The pulse is stopped first, or its next step would overwrite the final scale. The kill
        // is by target, so other tweens aimed at this transform, such as moves, stop as well.
        GetInstance()->KillTweener(ref.get(), false);
        ref->SetLocalScale(Vector3::one * scaleAfterHighLight);
        if (callback) callback();
    };
    // A second scale tween on the same object that serves as the clock: after its laps it runs
    // settle. It is not listed, but a kill by target ends it too, and without completion the
    // callback is then dropped.
    Tweens::Scale(t, Vector3::one * scaleEnd, timePerScale)
        .SetLoops(laps, engine::LoopType::Yoyo)
        .OnComplete(settle)
        .OnKill([id] { Prune(tweenerDic, id); });
}

// Draws an arc from two independent axis tweens: x runs at constant speed for the whole time while
// y slows towards mounthPos.y and then speeds up down to endPos.y. With 0.4 up and 0.6 down, x
// takes 1.0 and y turns at 0.4, so both arrive together. mounthPos.x is not used.
void TweenControl::MoveFollowBenzier(engine::GameObject* go, Vector3 mounthPos, Vector3 endPos,
                                     float timeMoveUp, float timeMoveDown, Callback callback) {
    if (!engine::IsAlive(go)) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
    // An object without a RectTransform is left alone, and callback is not run.
    if (!rect) return;
    Ref<engine::RectTransform> ref(rect);
    MoveRectX(rect, endPos.x, timeMoveUp + timeMoveDown, nullptr, EaseType::Linear, 0);
    auto fall = [ref, endPos, timeMoveDown, callback] {
        if (!ref) return;
        GetInstance()->MoveRectY(ref.get(), endPos.y, timeMoveDown, callback, EaseType::InQuad, 0);
    };
    // The fall starts from the completion of the rise, so killing the rise without completion also
    // drops the fall and the callback.
    MoveRectY(rect, mounthPos.y, timeMoveUp, fall, EaseType::OutQuad, 0);
}

// The same arc with the axes swapped: y runs at constant speed while x goes out to mounthPos.x and
// back to endPos.x. mounthPos.y is not used.
void TweenControl::MoveFollowBenzierHorizontal(engine::GameObject* go, Vector3 mounthPos,
                                               Vector3 endPos, float timeMoveUp, float timeMoveDown,
                                               Callback callback) {
    if (!engine::IsAlive(go)) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
    if (!rect) return;
    Ref<engine::RectTransform> ref(rect);
    MoveRectY(rect, endPos.y, timeMoveUp + timeMoveDown, nullptr, EaseType::Linear, 0);
    auto back = [ref, endPos, timeMoveDown, callback] {
        if (!ref) return;
        GetInstance()->MoveRectX(ref.get(), endPos.x, timeMoveDown, callback, EaseType::InQuad, 0);
    };
    MoveRectX(rect, mounthPos.x, timeMoveUp, back, EaseType::OutQuad, 0);
}

// ---------------------------------------------------------------- untargeted

void TweenControl::ValueTo(Transform* callTrans, std::function<float()> targetTween,
                           std::function<void(float)> setter, float endValue, float duration,
                           Callback updateAction, Callback onComplete, EaseType easeType) {
    if (!targetTween) {
        engine::Debug::Log("[TweenControl] ValueTo without a getter");
        return;
    }
    // Calls the getter once just for the log, so it should have no side effects. This must come
    // before the getter is moved into the tween.
    engine::Debug::Log("[TweenControl] ValueTo getter reads " + std::to_string(targetTween()));
    // With an empty setter in place the tween still runs its time, so updateAction and onComplete
    // are still called.
    if (!setter) setter = [](float) {};
    Tween tween = Tweens::To(std::move(targetTween), std::move(setter), endValue, duration);
    if (updateAction) tween.OnUpdate(std::move(updateAction));
    if (!engine::IsAlive(callTrans)) {
        tween.SetEase(LibraryEase(easeType)).OnComplete(std::move(onComplete));
        return;
    }
    // Filed under callTrans with a null target: the tween and its completion do not depend on that
    // object's life.
    StandardStart(tween, tweenDic, callTrans, nullptr, LibraryEase(easeType), std::move(onComplete),
                  0);
}

// Runs from a fixed start instead of a value read from outside, and hands back the tween so the
// caller can stop it.
Tween TweenControl::ValueTo(Transform* callTrans, std::function<void(float)> setter, float start,
                            float end, float duration, Callback onComplete, EaseType easeType) {
    if (!setter) setter = [](float) {};
    Tween tween = Tweens::To([start] { return start; }, std::move(setter), end, duration);
    // Nothing to file under: the tween still runs, listed nowhere.
    if (!engine::IsAlive(callTrans)) {
        tween.SetEase(LibraryEase(easeType));
        if (onComplete) tween.OnComplete(std::move(onComplete));
        return tween;
    }
    StandardStart(tween, tweenDic, callTrans, nullptr, LibraryEase(easeType), std::move(onComplete),
                  0);
    return tween;
}

void TweenControl::DelayCall(Transform* trans, float delay, Callback action, Callback onComplete,
                             bool ignoreTimeScale) {
    // The action's failure must not take the completion with it.
    auto call = [action = std::move(action), onComplete = std::move(onComplete)] {
        if (action) engine::Guarded(nullptr, "DelayCall action", action);
        if (onComplete) onComplete();
    };
    Tween tween = Tweens::DelayedCall(delay, std::move(call), ignoreTimeScale);
    // Checked after the call is scheduled, so without a living owner it still fires but is listed
    // nowhere. Filing does not tie the call to the owner's life either: it carries no WhileAlive
    // gate.
    if (!engine::IsAlive(trans)) return;
    const uint64_t id = Key(trans);
    tween.OnKill([id] { Prune(tweenDic, id); });
    File(tweenDic, trans, tween);
}

// ---------------------------------------------------------------- registries

void TweenControl::AddTweener(Transform* tr, Tween tweener) {
    // Files a tween made elsewhere, giving it the entry's id. No kill callback is added, so once
    // the owner is dead the entry may wait for Sweep.
    if (engine::IsAlive(tr)) File(tweenerDic, tr, tweener);
}

void TweenControl::AddTween(Transform* tr, Tween tween) {
    if (engine::IsAlive(tr)) File(tweenDic, tr, tween);
}

// Sequences share tweenDic with the tweens added by AddTween, so KillTween covers both.
void TweenControl::AddSequence(Transform* tr, engine::Sequence sequen) {
    if (engine::IsAlive(tr)) File(tweenDic, tr, sequen);
}

TweenControl::TweenList TweenControl::GetTweener(Transform* trans) const {
    return Listed(tweenerDic, trans);
}

TweenControl::TweenList TweenControl::GetTween(Transform* trans) const {
    return Listed(tweenDic, trans);
}

// Does nothing for an object with no entry in tweenerDic. Otherwise it kills by target, which also
// reaches jumps on that transform although they are filed in tweenDic.
void TweenControl::KillTweener(Transform* trans, bool complete) {
    if (!trans || !tweenerDic.contains(Key(trans))) return;
    Tweens::Kill(trans, complete);
    // Erased by key after the kill, because callbacks run by the kill may file, prune or sweep,
    // and a saved iterator could be stale.
    tweenerDic.erase(Key(trans));
}

// The counterpart for tweenDic, again killing by target. Values and delayed calls are given no
// target here, so KillDelayCall is the one to stop those.
void TweenControl::KillTween(Transform* trans, bool complete) {
    if (!trans || !tweenDic.contains(Key(trans))) return;
    Tweens::Kill(trans, complete);
    tweenDic.erase(Key(trans));
}

void TweenControl::KillSequence(Transform* trans) { KillTween(trans, false); }

// Kills by filed id, so it takes jumps and values listed under the transform as well as delayed
// calls. The entry itself is not erased here.
void TweenControl::KillDelayCall(Transform* trans, bool complete) {
    // The list as it stands: completions run by the kills may file more under the object.
    for (Tween t : Listed(tweenDic, trans)) t.Kill(complete);
}

// Takes everything listed in tweenerDic under the transform, moves and scales as well as fades.
// Going by id reaches tweens that animate a graphic and not the transform.
void TweenControl::KillFadeAnfa(Transform* trans, bool complete) {
    for (Tween t : Listed(tweenerDic, trans)) t.Kill(complete);
}

void TweenControl::KillAllTweenTrans(Transform* trans, bool complete) {
    // Must come first: it finds the tweens without a target through the tweenDic entry, which
    // KillTween erases.
    KillDelayCall(trans, complete);
    KillTween(trans, complete);
    KillTweener(trans, complete);
}

void TweenControl::KillAll(bool onComplete) {
    // Reaches all the library's tweens, including those that were not filed here.
    Tweens::KillAll(onComplete);
    ClearDic();
}

void TweenControl::PauseAll() { Tweens::PauseAll(); }

void TweenControl::PlayAll() { Tweens::PlayAll(); }

void TweenControl::PauseTweener(Transform* trans) {
    for (Tween t : Listed(tweenerDic, trans)) t.Pause();
}

void TweenControl::PlayTweener(Transform* trans, Callback onComplete) {
    for (Tween t : Listed(tweenerDic, trans)) {
        // Each listed tween gets its own copy, so with three tweens the callback can run three
        // times.
        if (onComplete) t.OnComplete(WhileAlive(trans, onComplete));
        t.Play();
    }
}

void TweenControl::PauseTween(Transform* trans) {
    for (Tween t : Listed(tweenDic, trans)) t.Pause();
}

void TweenControl::PlayTween(Transform* trans) {
    for (Tween t : Listed(tweenDic, trans)) t.Play();
}

// Drops the entry just when its owner is dead and idle; for a living transform it changes nothing.
void TweenControl::OnKillFuntion(Transform* tr) {
    if (tr) Prune(tweenerDic, Key(tr));
}

void TweenControl::OnKillFuntionTween(Transform* tr) {
    if (tr) Prune(tweenDic, Key(tr));
}

// Forgets the entries without stopping anything. Tweens that are running go on, but KillTweener
// and KillTween skip the object until something is filed for it again, and then under a new id.
void TweenControl::ClearDic() {
    tweenerDic.clear();
    tweenDic.clear();
}

void TweenControl::Register(engine::TypeRegistry& r) {
    // The numbers must equal the enum's values, and 0 to 6 must keep the order of kEaseNames.
    r.Enum<EaseType>("EaseType", {{"Linear", 0},
                                  {"OutBack", 1},
                                  {"InBack", 2},
                                  {"InOutBack", 3},
                                  {"InOutQuad", 4},
                                  {"InQuad", 5},
                                  {"OutQuad", 6},
                                  {"Ease", 7}});
    r.Enum<NameAxis>("NameAxis", {{"numX", 0}, {"numY", 1}, {"numZ", 2}});
    r.Enum<ShakeType>("ShakeType",
                      {{"ShakeTypePosition", 0}, {"ShakeTypeRotate", 1}, {"ShakeTypeScale", 2}});
    // Exposes by name just the methods that need no transform.
    r.Add<TweenControl>("TweenControl")
        .Method("KillAll", &TweenControl::KillAll)
        .Method("PauseAll", &TweenControl::PauseAll)
        .Method("PlayAll", &TweenControl::PlayAll)
        .Method("ClearDic", &TweenControl::ClearDic);
}
