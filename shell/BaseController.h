#pragma once
// Base of the scene controllers: makes the persistent objects once per process, shows the banner
// and turns a rewarded video into its grant once both the reward and the close have come.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

class BaseController : public engine::Script {
public:
    engine::Ref<engine::GameObject> donotDestroyOnLoad;
    std::string sceneName;
    int numofEnterScene = 0;

    void ExcuteReward();
    void ResetReward();
    void HandleRewardedVideoAdsOpened();
    void HandleRewardBasedVideoRewarded();
    void HandleVideoAdsRewardedUserByInterBackUp();
    void RewardedVideoAdsClosed();
    void DectectShowBanner();
    void OnClickShowSetting();

    bool closeDone() const { return _closeDone; }
    bool rewardDone() const { return _rewardDone; }

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool _closeDone = false;
    bool _rewardDone = false;

private:
    // Both halves have come: the flags go at once, so a late or repeated event pays nothing.
    void Grant();
};

// The root of the persistent objects; the first copy stays across scene loads, a later one goes.
class DonotDestroyOnLoad : public engine::Script {
public:
    static inline engine::Ref<DonotDestroyOnLoad> instance;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
};
