#pragma once
// The play scene's "x2" offer: after 5 s without a touch (from store level 5 on) the x2 button
// comes up with a 10-second countdown; an interstitial or the bonus-reward dialog stops it.

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

class DoubleRewardController : public engine::Script {
public:
    static inline engine::Ref<DoubleRewardController> Instance;

    engine::Ref<engine::Animator> _rewardX2Ingame;
    engine::Ref<engine::GameObject> _reward_X2;
    engine::Ref<engine::Image> _imageProgress;

    bool IsShowDoubleRewardInThisLevel = false;
    bool IsClickFirstTime = false;

    void CheckShowRewardInGame();
    void CheckShowButtonX2Reward();
    void CheckShowButtonX2RewardInGame();
    void StopCountDownReward();
    void CallCheckShowButton();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine CheckOffButtonX2Reward(int time);
    void SetFill(float v);
};
