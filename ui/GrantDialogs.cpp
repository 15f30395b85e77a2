/*
 * Holds the steps that run when a rewarded video pays out or a reward dialog closes. The dialogs
 * keep little state: they write saved marks, switch objects, count free uncovers, and hand the
 * rest to the play scene through `PlaySceneListener::scene` and to the x2 offer through its
 * `Instance`. Both may be absent, so they are tested before use and the step is skipped without
 * them.
 */
#include "ui/GrantDialogs.h"

#include "base/Prefs.h"
#include "base/Sound.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "services/DynamoDbController.h"
#include "ui/DoubleRewardController.h"
#include "ui/PlaySceneListener.h"

// The grant consists of saved marks alone: no amount is paid and none of the dialog's own objects
// change, so calling it twice leaves the same result as once.
void DailyRewardDialog::RewardedVideo() {
    Prefs::SetIsRedEarn(0);
    Prefs::SetIsBlueEarn(0);
    Prefs::SetIsGreenEarn(0);
    Prefs::SetIsCollectedDailyReward(0);
    engine::Debug::Log("[Daily] RewardedVideo");
}

void DailyRewardDialog::Register(engine::TypeRegistry& r) {
    r.Add<DailyRewardDialog>("DailyRewardDialog")
        .Method("RewardedVideo", &DailyRewardDialog::RewardedVideo);
}

void WatchDialog::Register(engine::TypeRegistry& r) {
    r.Add<WatchDialog>("WatchDialog").Method("MoveGold", &WatchDialog::MoveGold);
}

// Swaps the choice for the big-reward panel. An object left unassigned is skipped, and the others
// still switch.
void BonusRewarDialog::VideoAdsRewardedUser() {
    if (btnNoThanks) btnNoThanks->SetActive(false);
    if (btnChoice) btnChoice->SetActive(false);
    if (panelBigReward) panelBigReward->SetActive(true);
}

void BonusRewarDialog::Close() {
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
    // The dialog is hidden before the level restarts, so LoadCurrentLevel runs with it already
    // inactive.
    gameObject()->SetActive(false);
    if (PlaySceneListener* scene = PlaySceneListener::scene.get()) scene->LoadCurrentLevel();
    // The x2 offer comes back once the dialog has gone.
    if (DoubleRewardController* x2 = DoubleRewardController::Instance.get()) {
        if (!x2->gameObject()->activeSelf()) x2->gameObject()->SetActive(true);
        // Cleared after the object is switched on and before the check, so CallCheckShowButton
        // starts from false whatever the switch-on did to the flag.
        x2->IsClickFirstTime = false;
        x2->CallCheckShowButton();
    }
}

void BonusRewarDialog::Register(engine::TypeRegistry& r) {
    r.Add<BonusRewarDialog>("BonusRewarDialog")
        .Field("canvasBg", &BonusRewarDialog::canvasBg)
        .Field("btnNoThanks", &BonusRewarDialog::btnNoThanks)
        .Field("btnChoice", &BonusRewarDialog::btnChoice)
        .Field("panelBigReward", &BonusRewarDialog::panelBigReward)
        .Method("VideoAdsRewardedUser", &BonusRewarDialog::VideoAdsRewardedUser)
        .Method("Close", &BonusRewarDialog::Close);
}

void CollectionItem::Register(engine::TypeRegistry& r) { r.Add<CollectionItem>("CollectionItem"); }

void CollectionDialog::FxPicture::Register(engine::TypeRegistry& r) {
    r.Add<FxPicture>("CollectionDialog::FxPicture").Field("frame", &FxPicture::frame);
}

void CollectionDialog::InitData(bool isEndLevel) { _isEndLevel = isEndLevel; }

void CollectionDialog::InitUI() {}

// InitData has to run first for the event to be sent, because `_isEndLevel` starts out false. A
// video watched at the end of level 12 is tracked as "collection_end_lv12" with "RV".
void CollectionDialog::VideoRewardDone() {
    const PlaySceneListener* scene = PlaySceneListener::scene.get();
    if (_isEndLevel && QX::DynamoDbController::Instance && scene)
        QX::DynamoDbController::Instance->PushEventTracking(
            "collection_end_lv" + std::to_string(scene->CurrentLevel()), "RV");
    // Counted whether or not the event was sent. InitData leaves the count alone, so two videos
    // add up to 2.
    ++_freeUncovers;
}

// The dialog does not hide itself; it asks the play scene to close it, and with no play scene
// nothing happens.
void CollectionDialog::Close() {
    if (PlaySceneListener* scene = PlaySceneListener::scene.get()) scene->CloseCollectionDialog();
}

void CollectionDialog::Register(engine::TypeRegistry& r) {
    r.Add<CollectionDialog>("CollectionDialog")
        .Field("collectionItems", &CollectionDialog::collectionItems)
        .Field("overlay", &CollectionDialog::overlay)
        .Field("block", &CollectionDialog::block)
        .Field("fxPicture", &CollectionDialog::fxPicture)
        .Method("VideoRewardDone", &CollectionDialog::VideoRewardDone)
        .Method("Close", &CollectionDialog::Close);
}

// A type declared with these dialogs reaches the registry through this function only if its
// Register is called here, nested types such as FxPicture included.
void RegisterGrantDialogTypes(engine::TypeRegistry& r) {
    DailyRewardDialog::Register(r);
    WatchDialog::Register(r);
    BonusRewarDialog::Register(r);
    CollectionItem::Register(r);
    CollectionDialog::FxPicture::Register(r);
    CollectionDialog::Register(r);
}
