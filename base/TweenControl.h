#pragma once
// The game-wide tween service. Each operation starts one animation on the tweening library and
// files its handle under an object, so that callers can later pause, play or kill the animations
// of an object by naming the object. Made on first use and kept across scene loads.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Transform;
class TypeRegistry;
}  // namespace engine

// The toolkit's ease choice; each value plays the library ease of the same name.
enum class EaseType { Linear, OutBack, InBack, InOutBack, InOutQuad, InQuad, OutQuad, Ease };

// The axis of a flip.
enum class NameAxis { numX, numY, numZ };

// The kind of a shake.
enum class ShakeType { ShakeTypePosition, ShakeTypeRotate, ShakeTypeScale };

class TweenControl : public engine::Script {
public:
    using Callback = std::function<void()>;
    using TweenList = std::vector<engine::Tween>;
    // An object's entry. The tweening library keeps the handles: each animation filed under the
    // entry carries the entry's file as its library id, so an object's list is asked of the
    // library and holds only what may still run. An entry of a live object stays until it is
    // killed by name; the entry of a gone object goes once nothing filed under it runs.
    struct Entry {
        std::shared_ptr<engine::ObjectLife> life;
        // Never reused, so what an earlier entry of the object left running is listed nowhere.
        std::string file;
    };
    // Keyed by the instance id of the object's transform: ids are never reused, so a new object
    // never inherits the list of a dead one.
    using Registry = std::unordered_map<uint64_t, Entry>;

    static constexpr const char* NAME = "Tween Control";
    // Moves, local and anchored moves, scales, rotations, flips, spins, shakes, punches, fades,
    // colour tweens and pulses.
    static inline Registry tweenerDic;
    // Delayed calls, float tweens and jumps.
    static inline Registry tweenDic;

    static TweenControl* GetInstance();
    static TweenControl* Init();

    // Moves.
    void Move(engine::Transform* trans, engine::Vector3 targetPoi, float time,
              Callback onComplete = nullptr, EaseType easeType = EaseType::Linear, float delay = 0);
    void MoveLocal(engine::Transform* trans, engine::Vector3 targetPoi, float time,
                   Callback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                   float delay = 0);
    void MoveRect(engine::RectTransform* rect, engine::Vector3 targetPoi, float time,
                  Callback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                  float delay = 0);
    void MoveRect(engine::RectTransform* rect, engine::Vector2 targetPoi, float time,
                  Callback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                  float delay = 0);
    // Plays once, like MoveRect.
    void MoveRectLoop(engine::RectTransform* rect, engine::Vector3 targetPoi, float time,
                      Callback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                      float delay = 0);
    void MoveRectX(engine::RectTransform* gameObj, float X, float time,
                   Callback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                   float delay = 0);
    void MoveRectY(engine::RectTransform* gameObj, float Y, float time,
                   Callback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                   float delay = 0);

    // Scales.
    void Scale(engine::GameObject* gameObj, engine::Vector3 ScaleTo, float time,
               Callback onComplete = nullptr, EaseType easeType = EaseType::Linear,
               float delay = 0);
    // Shows the object at scale 0 at once, then grows it.
    void ScaleFromZero(engine::GameObject* gameObj, float time, Callback onComplete = nullptr,
                       EaseType easeType = EaseType::Linear, float delay = 0);
    void ScaleFromZero(engine::GameObject* gameObj, engine::Vector3 scaleTo, float time,
                       Callback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                       float delay = 0);
    // Shrinks to 0 from 1; the object stays active.
    void ScaleFromOne(engine::GameObject* gameObj, float time, Callback onComplete = nullptr,
                      EaseType easeType = EaseType::Linear, float delay = 0);

    // Rotations, in world space.
    // Runs the Euler angles to `angle`, so 720 turns twice.
    void LocalRotate(engine::Transform* trans, engine::Vector3 angle, float duration,
                     Callback onComplete = nullptr, EaseType easeType = EaseType::Linear);
    // The shortest way to `angle`.
    void LocalRotateFast(engine::Transform* trans, engine::Vector3 angle, float duration,
                         Callback onComplete = nullptr, EaseType easeType = EaseType::Linear);
    // An endless spin about the object's own z (or y), dir × cycle degrees a lap, with the delay
    // before every lap.
    void LocalRotateLoop(engine::Transform* trans, float cycle, float duration, int dir,
                         engine::Ease easeType = engine::Ease::Linear, float delay = 0);
    void LocalRotateLoopY(engine::Transform* trans, float cycle, float duration, int dir,
                          engine::Ease easeType = engine::Ease::Linear, float delay = 0);
    // numTurm whole turns about one axis; with loop set it flips again after every lap and
    // onComplete never runs. Returns the first lap.
    engine::Tween Flip(engine::GameObject* objectTarget, NameAxis temp, int numTurm, float time,
                       bool loop, Callback onComplete = nullptr,
                       EaseType easeType = EaseType::Linear, float delay = 0);

    // Jumps, one sequence each.
    engine::Sequence Jump(engine::Transform* trans, engine::Vector3 endValue, float jumpPower,
                          int numJump, float time, bool snapping, Callback onComplete = nullptr,
                          EaseType easeType = EaseType::Linear, float delay = 0);
    engine::Sequence JumpRect(engine::RectTransform* trans, engine::Vector3 endValue,
                              float jumpPower, int numJump, float time, bool snapping,
                              Callback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                              float delay = 0);

    // Shakes and punches.
    engine::Tween Shake(engine::GameObject* target, float time, engine::Vector3 strength,
                        int vibrato, ShakeType shakeType, float randomness, bool snapping,
                        bool fadeOut, Callback onComplete = nullptr,
                        EaseType easeType = EaseType::Linear, float delay = 0);
    // Plays `loop` times (0 counts as 1) with the library's default ease.
    engine::Tween PunchScale(engine::Transform* trans, engine::Vector3 punch, float duration,
                             int vibrato, float elasticity, int loop, engine::LoopType loopType,
                             Callback onComplete = nullptr);
    // An endless shuttle between where the object stands and `target`.
    void PunchPosition(engine::Transform* trans, engine::Vector3 target, float duration);

    // Fades and colours of interface graphics.
    void FadeAnfa(engine::Image* image, float endColor, float duration,
                  Callback onComplete = nullptr, engine::Ease easeType = engine::Ease::Linear,
                  float delay = 0);
    void FadeAnfa(engine::Graphic* graphic, float endColor, float duration,
                  Callback onComplete = nullptr, engine::Ease easeType = engine::Ease::Linear,
                  float delay = 0);
    void ColorTo(engine::Graphic* obj, engine::Color32 endColor, float duration,
                 Callback onComplete = nullptr, engine::Ease easeType = engine::Ease::Linear,
                 float delay = 0);

    // A pulsing scale; with hasTimeHightLight it stops after timeHightLight seconds, settles on
    // scaleAfterHighLight and calls back.
    void HightLight(engine::GameObject* go, float scaleBegin, float scaleEnd, float timePerScale,
                    bool hasTimeHightLight, float timeHightLight, float scaleAfterHighLight,
                    Callback callback = nullptr);
    // An arc of the anchored position: across at constant speed, up to the top and down again.
    void MoveFollowBenzier(engine::GameObject* go, engine::Vector3 mounthPos,
                           engine::Vector3 endPos, float timeMoveUp, float timeMoveDown,
                           Callback callback = nullptr);
    // The same arc with the axes swapped.
    void MoveFollowBenzierHorizontal(engine::GameObject* go, engine::Vector3 mounthPos,
                                     engine::Vector3 endPos, float timeMoveUp, float timeMoveDown,
                                     Callback callback = nullptr);

    // Float tweens and delayed calls; neither has a target, so killing by target misses them.
    void ValueTo(engine::Transform* callTrans, std::function<float()> targetTween,
                 std::function<void(float)> setter, float endValue, float duration,
                 Callback updateAction, Callback onComplete, EaseType easeType);
    engine::Tween ValueTo(engine::Transform* callTrans, std::function<void(float)> setter,
                          float start, float end, float duration, Callback onComplete = nullptr,
                          EaseType easeType = EaseType::Linear);
    // Runs action, then onComplete, after `delay` seconds (real ones with ignoreTimeScale).
    // Outlives its object: only KillDelayCall, KillAllTweenTrans and KillAll stop it.
    void DelayCall(engine::Transform* trans, float delay, Callback action,
                   Callback onComplete = nullptr, bool ignoreTimeScale = false);

    // Registries. Filing sets the animation's library id, and an animation is filed under one
    // object at a time: filing it again moves it, and giving it another id takes it off the list.
    void AddTweener(engine::Transform* tr, engine::Tween tweener);
    void AddTween(engine::Transform* tr, engine::Tween tween);
    void AddSequence(engine::Transform* tr, engine::Sequence sequen);
    // The object's list, oldest first: its filed animations that still run; empty without an
    // entry.
    TweenList GetTweener(engine::Transform* trans) const;
    TweenList GetTween(engine::Transform* trans) const;

    // Kill by target: every library animation aimed at trans, filed or not, then the entry goes.
    // Fades (aimed at the graphic) and float tweens and delayed calls (no target) keep running.
    void KillTweener(engine::Transform* trans, bool complete);
    void KillTween(engine::Transform* trans, bool complete);
    void KillSequence(engine::Transform* trans);
    // Kill by list: each listed animation, whatever its target.
    void KillDelayCall(engine::Transform* trans, bool complete);
    void KillFadeAnfa(engine::Transform* trans, bool complete);
    void KillAllTweenTrans(engine::Transform* trans, bool complete);
    void KillAll(bool onComplete);
    void PauseAll();
    void PlayAll();
    void PauseTweener(engine::Transform* trans);
    // Resumes the listed animations; a given onComplete replaces each one's completion.
    void PlayTweener(engine::Transform* trans, Callback onComplete = nullptr);
    void PauseTween(engine::Transform* trans);
    void PlayTween(engine::Transform* trans);
    // The pruning step: drops the entry of a gone object once nothing filed under it runs.
    void OnKillFuntion(engine::Transform* tr);
    void OnKillFuntionTween(engine::Transform* tr);
    // Empties both registries; kills nothing.
    void ClearDic();

    static void Register(engine::TypeRegistry& r);

private:
    static inline engine::Ref<TweenControl> _instance;

    // Registry sizes at which the entries of destroyed objects are next swept out.
    static inline size_t _tweenerSweepAt = 0;
    static inline size_t _tweenSweepAt = 0;
    // Numbers the entries' files; a new service goes on counting, for the animations that the
    // last one filed may still run.
    static inline uint64_t _filesMade = 0;

    static uint64_t Key(const engine::Transform* t);
    static void File(Registry& dic, const engine::Transform* owner, const engine::Tween& tween);
    static bool Running(const Entry& entry);
    static void Prune(Registry& dic, uint64_t key);
    static void Sweep(Registry& dic);
    static TweenList Listed(const Registry& dic, const engine::Transform* trans);
    // Ease, completion, pruning kill callback, start delay and filing, in that order.
    static void StandardStart(engine::Tween tween, Registry& dic, const engine::Transform* key,
                              const engine::Object* target, engine::Ease ease, Callback onComplete,
                              float delay);
    void Spin(engine::Transform* trans, engine::Vector3 lap, float duration, engine::Ease easeType,
              float delay);
};

// The library ease named like the value; `Ease` names none and plays linear with a warning.
engine::Ease LibraryEase(EaseType easeType);
