#pragma once
// A button that asks for a rewarded video of its type; the grant comes back to the scene
// controller through the ad events.

#include "base/Listener.h"
#include "base/VideoRewardType.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

// The play scene, which forgets a half-received reward before a new video is asked for.
struct RewardedButtonListener {
    virtual void ResetReward() = 0;

protected:
    ~RewardedButtonListener() = default;
};

class RewardedButton : public engine::Script {
public:
    VideoRewardType videoRewardType = VideoRewardType::IN_GAME;
    // The play-scene controller sets itself here when it wakes and clears itself when it goes.
    static inline ListenerSlot<RewardedButtonListener> playScene;

    void OnClick();

    static void Register(engine::TypeRegistry& r);
};
