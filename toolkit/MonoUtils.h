#pragma once
// The play scene's frame-stepped motions: linear moves, scales, rotations and value ramps over a
// time, a two-leg curved move, sprite fades, flying coins, the coin counter's lift, a pooled
// smoke effect and the scene's countdown. Each motion is a routine of this component, so it
// ends silently with the play scene, and a motion whose target is destroyed ends at its next
// step without calling back.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/GoldFly.h"
#include "shell/MotionListener.h"
#include "toolkit/CountDown.h"

namespace engine {
class TypeRegistry;
}

class MonoUtils : public engine::Script, public MotionListener {
public:
    using Callback = std::function<void()>;

    // The smoke effect's animation clip, as far as callers need it: its length is the effect's
    // duration.
    struct EffectClip {
        std::string name;
        float length = 0;
    };

    // The latest one to wake.
    static inline engine::Ref<MonoUtils> instance;

    // Where flying coins land (the coin counter).
    engine::Ref<engine::GameObject> posTargetGoldFly;
    // The flying-coin template.
    engine::Ref<engine::GameObject> GoldFly;
    engine::Ref<engine::Canvas> canIndicatorTopRight;
    engine::Ref<engine::GameObject> rightButtonGold;
    // The smoke-effect template and its pool.
    engine::Ref<engine::GameObject> effectSmoke;
    std::vector<engine::Ref<engine::GameObject>> objEffects;
    EffectClip clipEffect;
    engine::Ref<CountDown> countdown;

private:
    // The callbacks of the latest smoke effect.
    Callback _callbackEffectSmoke;
    Callback _CallBackEndAnimEffectSmoke;

public:
    // Linear motions over `time` seconds of scaled time, one step a frame from the call's frame.
    void MoveByTime(engine::Transform* targetTrans, engine::Vector3 targetPos, float time,
                    Callback callBack = nullptr);
    void ScaleByTime(engine::Transform* targetObj, engine::Vector3 targetScale, float time,
                     Callback callBack = nullptr);
    // Two legs of time / 2 each, through a point 1.3 units right of the straight line.
    void MoveByPathAndTime(engine::Transform* targetTrans, engine::Vector3 targetPos, float time,
                           Callback callBack = nullptr);
    // An arc bent 2 units to the right, along a smoothed path.
    void MoveArcheryByPaths(engine::Transform* archery, engine::Vector3 endPost, float time,
                            Callback callBack = nullptr);
    void ValueToByTime(std::function<void(float)> valueOut, float start, float end, float time,
                       Callback onDone = nullptr) override;
    void HideCountdown() override;
    void MoveRectLocal(engine::RectTransform* rect, engine::Vector3 posTarget, float time,
                       Callback onDone = nullptr);
    void RotateLocal(engine::Transform* obj, float startAngle, float endAndle, float time,
                     Callback onDone = nullptr);
    void WaitEndFame(Callback callBack);

    // Sprite fades; the renderer forms always start from 0 (in) or 1 (out).
    void FadeIn(engine::SpriteRenderer* obj, float duration, Callback callback = nullptr);
    void FadeOut(engine::SpriteRenderer* obj, float duration, Callback callback = nullptr);
    // Every active sprite under obj at once; the callback goes with the last one only.
    void FadeIn(engine::Transform* obj, float duration, Callback callback = nullptr);
    void FadeOut(engine::Transform* obj, float duration, Callback callback = nullptr);

    // A pooled smoke effect; its animation events run the callbacks of the latest call.
    void ShowEffect(engine::Vector3 pos, float scale, Callback callback, Callback CallBackEndAnim);
    void CallbackEffectSmoke();
    void CallBackEndAnimEffectSmoke();

    // Flying coins along a bent path; a positive delta bends to the left of the flight.
    void MoveOneGold(CategoryGoldFly categoryGoldFly, engine::Vector3 posStart, int valueGold,
                     engine::GameObject* root, bool endGold, int speed, Callback action);
    void MoveGold(CategoryGoldFly categoryGoldFly, engine::Vector3 posStart, int valueGold,
                  engine::GameObject* root, bool endGold, int speed, float delta);
    void MoveGoldPosToPost(CategoryGoldFly categoryGoldFly, engine::Vector3 posStart,
                           engine::Vector3 postEnd, int valueGold, engine::GameObject* root,
                           bool endgold, int speed, float delta);

    // The coin counter above the effects of a reward, and back.
    void SetIndicatorGold_PlayerUp();
    void SetIndicatorGold_PlayerDown();
    void HideIndicatorGold(float delay);

    void OnCountDown(int startTime, int endTime, int speed, int timeCheckUI, Callback callback,
                     Callback callbackUITime);
    void FlickerClock();
    void CancelCountDown();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine MoveRoutine(engine::Ref<engine::Transform> target, engine::Vector3 end,
                                float time, Callback callBack);
    engine::Routine ScaleRoutine(engine::Ref<engine::Transform> target, engine::Vector3 end,
                                 float time, Callback callBack);
    engine::Routine PathRoutine(engine::Ref<engine::Transform> target, engine::Vector3 end,
                                float time, Callback callBack);
    engine::Routine ArcheryRoutine(engine::Ref<engine::Transform> archery, float time,
                                   Callback callBack);
    engine::Routine ValueRoutine(std::function<void(float)> valueOut, float start, float end,
                                 float time, Callback onDone);
    engine::Routine RectRoutine(engine::Ref<engine::RectTransform> rect, engine::Vector2 end,
                                float time, Callback onDone);
    engine::Routine RotateRoutine(engine::Ref<engine::Transform> obj, float startAngle,
                                  float endAngle, float time, Callback onDone);
    engine::Routine EndOfFrameRoutine(Callback callBack);
    engine::Routine FadeInRoutine(engine::Ref<engine::SpriteRenderer> renderer, float duration,
                                  Callback callback);
    engine::Routine FadeOutRoutine(engine::Ref<engine::SpriteRenderer> renderer, float duration,
                                   Callback callback);
    void FlyCoin(CategoryGoldFly categoryGoldFly, engine::Vector3 posStart, engine::Vector3 posEnd,
                 int valueGold, engine::GameObject* root, bool endGold, int speed, float delta);
    void PlaceIndicator(const char* sortingLayer, int order, bool reparent);
};
