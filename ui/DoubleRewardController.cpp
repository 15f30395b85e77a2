/*
 * Runs a timed offer during play: it shows the reward object, drains a progress image over ten
 * seconds and then triggers the hiding animation. CheckShowRewardInGame is the way in and passes
 * through the level check to the countdown coroutine, which sets IsShowDoubleRewardInThisLevel.
 * That flag stays set when the countdown ends and blocks another offer until StopCountDownReward
 * clears it. An opening interstitial ad stops the offer early.
 */
#include "ui/DoubleRewardController.h"

#include "base/Prefs.h"
#include "base/Timer.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "services/AdsController.h"
#include "ui/PlaySceneListener.h"

void DoubleRewardController::Awake() { Instance = this; }

void DoubleRewardController::OnEnable() {
    // The callback holds a plain `this`, so it relies on OnDisable to unsubscribe it.
    AdsController::InterstitialAdsOpened.Subscribe(this, [this] { StopCountDownReward(); });
}

void DoubleRewardController::OnDisable() {
    AdsController::InterstitialAdsOpened.Unsubscribe(this);
    CancelInvoke("CheckShowRewardInGame");
}

void DoubleRewardController::Update() {
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButton(0) ||
        IsShowDoubleRewardInThisLevel) {
        IsClickFirstTime = true;
        CancelInvoke("CheckShowRewardInGame");
    }
    Invoke("CheckShowRewardInGame", 5);
}

void DoubleRewardController::SetFill(float v) {
    if (_imageProgress) _imageProgress->SetFillAmount(v);
}

void DoubleRewardController::CheckShowRewardInGame() {
    if (IsShowDoubleRewardInThisLevel) return;
    if (PlaySceneListener* scene = PlaySceneListener::scene.get();
        scene && scene->RateDialogShown())
        return;
    gameObject()->SetActive(true);
    SetFill(1);
    IsShowDoubleRewardInThisLevel = false;
    CheckShowButtonX2Reward();
}

void DoubleRewardController::CheckShowButtonX2Reward() {
    // At level 4 the whole object is switched off again; level 5 is the first to get the offer.
    if (Prefs::currentLevel() < 5) {
        gameObject()->SetActive(false);
        return;
    }
    CheckShowButtonX2RewardInGame();
}

void DoubleRewardController::CheckShowButtonX2RewardInGame() {
    if (_reward_X2) _reward_X2->SetActive(true);
    if (_rewardX2Ingame) {
        _rewardX2Ingame->SetEnabled(true);
        _rewardX2Ingame->SetTrigger("reward_X2_showing");
    }
    StartCoroutine(CheckOffButtonX2Reward(10));
}

engine::Routine DoubleRewardController::CheckOffButtonX2Reward(int /*time*/) {
    int counter = 10;
    IsShowDoubleRewardInThisLevel = true;
    while (counter >= 1) {
        co_await engine::WaitForSeconds(1);
        // Each second takes a tenth off the full image, so 0.7 is left after three; the final
        // SetFill(0) removes what rounding leaves.
        if (_imageProgress) SetFill(_imageProgress->fillAmount() - 0.1f);
        --counter;
    }
    if (_rewardX2Ingame) _rewardX2Ingame->SetTrigger("reward_X2_hiding");
    SetFill(0);
}

void DoubleRewardController::StopCountDownReward() {
    // Stopped before the refill, or a running countdown would go on draining the image.
    StopAllCoroutines();
    SetFill(1);
    IsShowDoubleRewardInThisLevel = false;
    // The stopped coroutine no longer reaches its hiding trigger, so the position is set here
    // directly.
    if (_rewardX2Ingame)
        if (auto* rect = engine::RectOf(_rewardX2Ingame->gameObject()))
            rect->SetAnchoredPosition({200, 0});
    gameObject()->SetActive(false);
    CancelInvoke("CheckShowRewardInGame");
}

void DoubleRewardController::CallCheckShowButton() {
    engine::Ref<DoubleRewardController> self = this;
    // A press within these five seconds sets IsClickFirstTime in Update, and the check is then
    // skipped. The Ref covers a controller that is gone by then.
    Timer::Schedule(this, 5, [self] {
        if (self && !self->IsClickFirstTime) self->CheckShowRewardInGame();
    });
}

void DoubleRewardController::Register(engine::TypeRegistry& r) {
    // Update, OnDisable and StopCountDownReward use the text "CheckShowRewardInGame" as well; keep
    // it the same in all of them.
    r.Add<DoubleRewardController>("DoubleRewardController")
        .Field("_rewardX2Ingame", &DoubleRewardController::_rewardX2Ingame)
        .Field("_reward_X2", &DoubleRewardController::_reward_X2)
        .Field("_imageProgress", &DoubleRewardController::_imageProgress)
        .Method("CheckShowRewardInGame", &DoubleRewardController::CheckShowRewardInGame)
        .Method("StopCountDownReward", &DoubleRewardController::StopCountDownReward)
        .Method("CallCheckShowButton", &DoubleRewardController::CallCheckShowButton);
}
