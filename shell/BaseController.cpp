/*
 * Holds the behaviour that scene controllers share, above all the payout of a rewarded video.
 * AdsController's events drive two flags: opening clears both, the reward and the close each set
 * one, and whichever comes second calls Grant. Grant clears them and ExcuteReward picks the payout
 * from the purpose kept in ConfigController, which RewardedButton sets on a click.
 * DonotDestroyOnLoad, at the end, is the persistent root that the first scene controller to wake
 * creates.
 */
#include "shell/BaseController.h"

#include "base/CPlayerPrefs.h"
#include "base/CUtils.h"
#include "base/Prefs.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "services/AdsController.h"
#include "services/ConfigController.h"
#include "services/DynamoDbController.h"
#include "services/UserDetectController.h"
#include "shell/HintController.h"
#include "shell/MainController.h"
#include "shell/ShellDialogs.h"
#include "ui/GrantDialogs.h"

void BaseController::Awake() {
    // Later scenes find `instance` already set and make no second copy.
    if (!DonotDestroyOnLoad::instance && donotDestroyOnLoad)
        engine::Instantiate(donotDestroyOnLoad.get());
    numofEnterScene = CUtils::IncreaseNumofEnterScene(sceneName);
}

void BaseController::Start() {
    CPlayerPrefs::Save();
    engine::Application::SetTargetFrameRate(60);
    // These handlers capture a raw `this`; each event subscribed here needs its Unsubscribe in
    // OnDestroy, or it would call into a destroyed controller.
    AdsController::RewardedVideoAdsOpened.Subscribe(this,
                                                    [this] { HandleRewardedVideoAdsOpened(); });
    AdsController::RewardedVideoAdsRewardedUser.Subscribe(
        this, [this] { HandleRewardBasedVideoRewarded(); });
    AdsController::RewardedVideoAdsRewardedUserByInterBackUp.Subscribe(
        this, [this] { HandleVideoAdsRewardedUserByInterBackUp(); });
    AdsController::RewardedVideoAdsClosed.Subscribe(this, [this] { RewardedVideoAdsClosed(); });
    DectectShowBanner();
}

void BaseController::OnDestroy() {
    AdsController::RewardedVideoAdsOpened.Unsubscribe(this);
    AdsController::RewardedVideoAdsRewardedUser.Unsubscribe(this);
    AdsController::RewardedVideoAdsRewardedUserByInterBackUp.Unsubscribe(this);
    AdsController::RewardedVideoAdsClosed.Unsubscribe(this);
}

// Clears both halves, so a reward or close left over from an earlier video cannot pair with an
// event of the next one.
void BaseController::ResetReward() {
    engine::Debug::Log("[ADS] ResetReward");
    _closeDone = false;
    _rewardDone = false;
}

void BaseController::HandleRewardedVideoAdsOpened() {
    engine::Debug::Log("[ADS] HandleRewardedVideoAdsOpened");
    _closeDone = false;
    _rewardDone = false;
}

// If the reward comes first, `_closeDone` is still false and the close event pays later. If the
// close came first, the payout happens here.
void BaseController::HandleRewardBasedVideoRewarded() {
    engine::Debug::Log("[ADS] HandleRewardBasedVideoRewarded");
    _rewardDone = true;
    if (_closeDone) Grant();
}

// A reward from the backup path enters the same pairing. Should both reward events come before the
// close, the flag is merely set twice and Grant runs once.
void BaseController::HandleVideoAdsRewardedUserByInterBackUp() {
    engine::Debug::Log("[ADS] HandleVideoAdsRewardedUserByInterBackUp");
    _rewardDone = true;
    if (_closeDone) Grant();
}

void BaseController::RewardedVideoAdsClosed() {
    engine::Debug::Log("[ADS] RewardedVideoAdsClosed");
    _closeDone = true;
    // A close without a reward only hides the loading view; `_closeDone` stays set, so a reward
    // that arrives late is still paid.
    if (_rewardDone) {
        engine::Debug::Log("Xem xong :))");
        Grant();
    } else {
        ShellDialogs::HideLoading();
    }
}

void BaseController::Grant() {
    _closeDone = false;
    _rewardDone = false;
    ExcuteReward();
}

// Counting the view, hiding the loading view and the PushABTest call happen for every purpose,
// before the switch chooses the payout.
void BaseController::ExcuteReward() {
    ConfigController* config = ConfigController::instance.get();
    // Without a ConfigController the purpose is unknown; IN_GAME then serves only the log line, as
    // the return further down comes before any payout.
    const VideoRewardType type = config ? config->VideoRewardType() : VideoRewardType::IN_GAME;
    engine::Debug::Log("[ADS] ExcuteReward: " + VideoRewardTypeName(type));
    if (UserDetectController::Instance) {
        // GetUserType reads this total, so the step from 10 to 11 turns the player from ENGAGED
        // into ADS_WHALE.
        int total = UserDetectController::Instance->TotalViewReward() + 1;
        UserDetectController::Instance->SetTotalViewReward(total);
        engine::Debug::LogError("Total View Reward " + std::to_string(total));
    }
    ShellDialogs::HideLoading();
    if (QX::DynamoDbController::Instance) QX::DynamoDbController::Instance->PushABTest();
    if (!config) return;
    engine::Debug::Log(VideoRewardTypeName(type));

    // May be null when no main controller exists, hence the test in each case that uses it.
    MainController* main = MainController::Instance();
    switch (type) {
        case VideoRewardType::IN_GAME:
            ShellDialogs::ShowDialog(ShellDialogs::RewardedVideo, ShellDialogs::REPLACE_CURRENT);
            break;
        case VideoRewardType::DAILY_REWARD: {
            engine::Debug::Log("Vao End Reward Video !!");
            // The reward goes to the dialog showing at this moment, and only if it carries a
            // DailyRewardDialog.
            engine::GameObject* top = ShellDialogs::Current();
            if (auto* daily = top ? top->GetComponent<DailyRewardDialog>() : nullptr)
                daily->RewardedVideo();
            break;
        }
        case VideoRewardType::WATCH_VIDEO:
            if (WatchDialog::Instance) WatchDialog::Instance->MoveGold();
            break;
        case VideoRewardType::IN_GAME_REWARD_EXTRA:
            // Adds to the current count, so 3 hints become 5. The toast below spells out the same
            // 2; change both together.
            if (HintController::Instance)
                HintController::Instance->SetCurrentHint(HintController::Instance->CurrentHint() +
                                                         2);
            ShellDialogs::ShowToast("You earn 2 hint !", 1.5f);
            break;
        case VideoRewardType::END_GAME_BONUS_REWARD:
            if (BonusRewarDialog::Instance) BonusRewarDialog::Instance->VideoAdsRewardedUser();
            break;
        case VideoRewardType::HINT_GAME:
            if (main) main->ShowHint();
            // Skipped when the level being played is not the latest unlocked one, so a hint on a
            // replayed level is not passed on.
            if (Prefs::currentLevel() == Prefs::unlockedLevel() && QX::DynamoDbController::Instance)
                QX::DynamoDbController::Instance->SetLevelWinRate(false, false, true);
            break;
        case VideoRewardType::REWARDED_PICTURE:
            if (main && main->CollectionDialog()) main->CollectionDialog()->VideoRewardDone();
            break;
        case VideoRewardType::PASS_LEVEL:
            if (main) main->VideoRewardPassLevelDone();
            break;
        case VideoRewardType::PLAY_MORE:
            if (main) main->PlayContinue();
            break;
        case VideoRewardType::SPECIAL_LEVEL:
            if (main) main->VideoRewardEventSpecialDone();
            break;
        // Purposes without a case, such as SPIN or COME_BACK, get only the common steps above.
        default:
            break;
    }
}

void BaseController::DectectShowBanner() {
    // A banner that is already up is left alone when another scene starts.
    if (AdsController::instance && !AdsController::instance->IsBannerShowing)
        AdsController::instance->ShowBanner();
}

void BaseController::OnClickShowSetting() {
    // REPLACE_CURRENT would push out an open dialog, so the tap is ignored while one is showing.
    if (ShellDialogs::HasController() && !ShellDialogs::IsDialogShowing())
        ShellDialogs::ShowDialog(ShellDialogs::Setting, ShellDialogs::REPLACE_CURRENT);
}

void BaseController::Register(engine::TypeRegistry& r) {
    r.Add<BaseController>("BaseController")
        .Field("donotDestroyOnLoad", &BaseController::donotDestroyOnLoad)
        .Field("sceneName", &BaseController::sceneName)
        .Method("OnClickShowSetting", &BaseController::OnClickShowSetting)
        .Method("ResetReward", &BaseController::ResetReward);
}

void DonotDestroyOnLoad::Awake() {
    // The early return keeps `instance` on the first copy and stops the duplicate from being
    // marked persistent.
    if (instance) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void DonotDestroyOnLoad::Register(engine::TypeRegistry& r) {
    r.Add<DonotDestroyOnLoad>("DonotDestroyOnLoad");
}
