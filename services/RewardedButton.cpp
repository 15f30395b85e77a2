/*
 * Turns a click into a request for a rewarded video. The click first records the purpose in
 * ConfigController, where BaseController reads it when it pays the grant, then resets the scene's
 * reward state, checks the network and asks AdsController for the placement of that purpose.
 * `content` is hidden after the request and shown again by the rewarded and closed events, which
 * reach the button only between OnEnable and OnDisable.
 */
#include "services/RewardedButton.h"

#include "base/CUtils.h"
#include "base/Sound.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "services/AdsController.h"
#include "services/ConfigController.h"
#include "services/ConstMax.h"

// Several purposes can share a placement: IN_GAME and HINT_GAME both give
// PLACEMENT_IN_GAME_REWARDED_VIDEO. The placement alone therefore cannot tell which reward is due,
// and the purpose has to be stored separately. An empty result makes OnClick stop before any
// request.
std::string RewardedButton::PlacementOf(VideoRewardType type) {
    switch (type) {
        case VideoRewardType::IN_GAME:
        case VideoRewardType::HINT_GAME:
            return ConstMax::PLACEMENT_IN_GAME_REWARDED_VIDEO;
        case VideoRewardType::SPIN:
            return ConstMax::PLACEMENT_SPIN_REWARDED_VIDEO;
        case VideoRewardType::DAILY_REWARD:
            return ConstMax::PLACEMENT_DAILY_REWARDED_VIDEO;
        case VideoRewardType::COME_BACK:
            return ConstMax::PLACEMENT_COME_BACK_REWARDED_VIDEO;
        case VideoRewardType::END_LEVEL:
            return ConstMax::PLACEMENT_END_LEVEL_REWARDED_VIDEO;
        case VideoRewardType::WATCH_VIDEO:
            return ConstMax::PLACEMENT_SHOP_REWARDED_VIDEO;
        case VideoRewardType::IN_GAME_REWARD_EXTRA:
            return ConstMax::PLACEMENT_POP_UP_IN_GAME_REWARD;
        case VideoRewardType::END_GAME_BONUS_REWARD:
        case VideoRewardType::POP_UP:
            return {};
        case VideoRewardType::REWARDED_PICTURE:
            return ConstMax::PLACEMENT_REWARDED_PICTURE;
        case VideoRewardType::PASS_LEVEL:
            return ConstMax::PLACEMENT_PASS_LEVEL_REWARDED_VIDEO;
        case VideoRewardType::PLAY_MORE:
            return ConstMax::PLACEMENT_PLAY_MORE_REWARDED_VIDEO;
        case VideoRewardType::SPECIAL_LEVEL:
            return ConstMax::PLACEMENT_SPECIAL_LEVEL_REWARDED_VIDEO;
    }
    // Reached only by a value that matches no case above; it counts as having no placement.
    return {};
}

void RewardedButton::OnEnable() {
    UpdateButton();
    // The handlers capture a raw `this`, so they must be removed, with the same key, before the
    // button goes.
    AdsController::RewardedVideoAdsRewardedUser.Subscribe(this, [this] { VideoAdsRewardedUser(); });
    AdsController::RewardedVideoAdsClosed.Subscribe(this, [this] { VideoRewardedClosed(); });
    _addListenner = true;
}

void RewardedButton::OnDisable() {
    // A disable with no enable before it has nothing to undo.
    if (!_addListenner) return;
    AdsController::RewardedVideoAdsRewardedUser.Unsubscribe(this);
    AdsController::RewardedVideoAdsClosed.Unsubscribe(this);
    if (content) content->SetActive(false);
    _addListenner = false;
}

void RewardedButton::OnApplicationPause(bool paused) {
    if (!paused) UpdateButton();
}

void RewardedButton::UpdateButton() {
    // Follows the button's own active state and does not ask whether an ad is ready;
    // VideoRewardedLoaded is the one that does.
    if (content) content->SetActive(gameObject()->activeInHierarchy());
}

void RewardedButton::VideoRewardedLoaded() {
    if (content)
        content->SetActive(AdsController::instance &&
                           AdsController::instance->IsVideoRewaredReady());
}

void RewardedButton::RewardedVideoAdsNotReady() { VideoRewardedLoaded(); }

void RewardedButton::OnClick() {
    engine::Debug::Log("[ADS] RewardedButton Click");
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
    if (ConfigController::instance) ConfigController::instance->SetVideoRewardType(videoRewardType);
    if (RewardedButtonListener* scene = playScene.get()) scene->ResetReward();
    // Leaves before `content` is hidden, so the player can tap again once the connection is back.
    if (engine::Input::internetReachability() == engine::NetworkReachability::NotReachable) {
        CUtils::ShowToast("Check your internet connection and try again", 1.5f);
        return;
    }
    const std::string placement = PlacementOf(videoRewardType);
    if (placement.empty()) return;
    if (AdsController::instance) AdsController::instance->ShowRewardBasedVideo(placement);
    // UpdateButton brings it back on the rewarded or closed event, on resume, or on the next
    // enable.
    if (content) content->SetActive(false);
}

void RewardedButton::Register(engine::TypeRegistry& r) {
    r.Add<RewardedButton>("RewardedButton")
        .Field("content", &RewardedButton::content)
        .Field("videoRewardType", &RewardedButton::videoRewardType)
        .Method("OnClick", &RewardedButton::OnClick)
        .Method("UpdateButton", &RewardedButton::UpdateButton);
}
