#include "services/RewardedButton.h"

#include "base/CUtils.h"
#include "base/Sound.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "services/AdsController.h"
#include "services/ConfigController.h"

void RewardedButton::OnClick() {
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
    if (ConfigController::instance) ConfigController::instance->SetVideoRewardType(videoRewardType);
    if (RewardedButtonListener* scene = playScene.get()) scene->ResetReward();
    if (engine::Input::internetReachability() == engine::NetworkReachability::NotReachable) {
        CUtils::ShowToast("Check your internet connection and try again", 1.5f);
        return;
    }
    if (AdsController::instance) AdsController::instance->ShowRewardedVideo();
}

void RewardedButton::Register(engine::TypeRegistry& r) {
    r.Add<RewardedButton>("RewardedButton")
        .Field("videoRewardType", &RewardedButton::videoRewardType)
        .Method("OnClick", &RewardedButton::OnClick);
}
