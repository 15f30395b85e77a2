#pragma once
// A button that asks for a rewarded video of its purpose; the grant comes back to the scene
// controller through the ad events. Its `content` shows while the button is usable and hides
// while its video is under way.

#include <string>

#include "base/Listener.h"
#include "base/VideoRewardType.h"
#include "engine/core/GameObject.h"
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
    static constexpr const char* ACTION_NAME = "rewarded_video";

    engine::Ref<engine::GameObject> content;
    VideoRewardType videoRewardType = VideoRewardType::IN_GAME;
    // The play-scene controller sets itself here when it wakes and clears itself when it goes.
    static inline ListenerSlot<RewardedButtonListener> playScene;

    // The ad placement of a purpose; empty for the purposes whose dialogs ask for their own.
    static std::string PlacementOf(VideoRewardType type);

    void OnClick();
    void UpdateButton();
    void VideoAdsRewardedUser() { UpdateButton(); }
    void VideoRewardedClosed() { UpdateButton(); }
    void VideoRewardedLoaded();
    void RewardedVideoAdsNotReady();
    bool IsUnLock() const { return true; }

    static void Register(engine::TypeRegistry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    bool _addListenner = false;
};
