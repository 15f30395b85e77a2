#pragma once
// A button that asks for a rewarded video of its type; the grant comes back to the scene
// controller through the ad events.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "shell/VideoRewardType.h"

namespace engine {
class TypeRegistry;
}

class RewardedButton : public engine::Script {
public:
    VideoRewardType videoRewardType = VideoRewardType::IN_GAME;

    void OnClick();

    static void Register(engine::TypeRegistry& r);
};
