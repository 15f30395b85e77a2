/*
 * Drives a level from load through the win to the next load by switching scene objects on and off
 * and chaining short timers. A win runs WinGame, then WinStep after two seconds, then NextStep
 * half a second later; NextLevel clears that screen and reaches Continue either directly or once
 * an interstitial closes. The route depends on the stored current level, the special-level flag in
 * LevelManager and the play-more flag kept here. Timer callbacks that use the controller hold a
 * checked reference, and the win steps also compare load counts, so a step left from an earlier
 * level does nothing.
 */
#include "shell/MainController.h"

#include "base/CPlayerPrefs.h"
#include "base/CUtils.h"
#include "base/Const.h"
#include "base/Prefs.h"
#include "base/Sound.h"
#include "base/Timer.h"
#include "base/TweenControl.h"
#include "engine/app/GameEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/DateTime.h"
#include "services/AdsController.h"
#include "services/ConfigController.h"
#include "services/DynamoDbController.h"
#include "services/FirebaseAnalyticsController.h"
#include "services/RewardedButton.h"
#include "shell/EventController.h"
#include "shell/GameManager.h"
#include "shell/LevelCommon.h"
#include "shell/LevelManager.h"
#include "shell/ShellDialogs.h"
#include "ui/DialogController.h"
#include "ui/GrantDialogs.h"

namespace {

// A scene may leave a reference unset; the call is then skipped, so callers can switch optional
// objects without testing them.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void Notify(const engine::Ref<GameEvent>& channel) {
    if (channel) channel->NotifyAll();
}

// Without a tracking service the event is dropped, and nothing is queued for later.
void Track(const std::string& name, const std::string& status) {
    if (QX::DynamoDbController::Instance)
        QX::DynamoDbController::Instance->PushEventTracking(name, status);
}

bool NotReachable() {
    return engine::Input::internetReachability() == engine::NetworkReachability::NotReachable;
}

// Strips blanks, tabs and line ends from both ends. Text made only of those becomes empty, so
// ShowHint treats it as a value not yet recorded.
std::string Trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    return a == std::string::npos ? std::string()
                                  : s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

void MainController::Awake() {
    BaseController::Awake();
    _instance = this;
    // A channel already assigned is kept. Otherwise the handle points at the channel this object
    // owns, so Notify has a target and Channel returns something for its three names.
    if (!onHintUsed) onHintUsed = _hintUsed.get();
    if (!onReloadUsed) onReloadUsed = _reloadUsed.get();
    if (!onDialogOpened) onDialogOpened = _dialogOpened.get();
    // From here on other code reaches the scene through these slots. OnDestroy must clear each of
    // them, so a slot added here needs its counterpart there.
    EventListener::channels.Set(this, this);
    DialogController::collectionScreen.Set(this, this);
    RewardedButton::playScene.Set(this, this);
    AdsController::playScene.Set(this, this);
    PlaySceneListener::scene.Set(this, this);
}

void MainController::LoadCurrentLevel() {
    if (LevelManager::Instance) LevelManager::Instance->LoadCurrentLevel(false);
}

GameEvent* MainController::Channel(const std::string& name) const {
    if (name == "HintUsed") return onHintUsed.get();
    if (name == "ReloadUsed") return onReloadUsed.get();
    if (name == "DialogOpened") return onDialogOpened.get();
    return nullptr;
}

void MainController::Start() {
    BaseController::Start();
    // The callback captures the bare object, so the Unsubscribe in OnDestroy is what keeps a later
    // ad close from calling into a destroyed controller.
    AdsController::InterstitialAdsClosed.Subscribe(this, [this] { InterstitialAdsClosed(); });
    level = Prefs::currentLevel();
    CPlayerPrefs::SetBool("IsComeMain", true);
    if (LevelManager::Instance) LevelManager::Instance->LoadLevel(level, false);
    SetActive(_rateDialog, false);
    SetActive(extraBonusRewardDialog, false);
    if (LevelManager::Instance) LevelManager::Instance->isShowHint = false;
    SetActive(btnNext, false);
    // The first level offers neither the pass button nor the hint button.
    if (level == 1) {
        SetActive(btnPass, false);
        if (animatorHintBtn) animatorHintBtn->gameObject()->SetActive(false);
    }
    SetActive(settingBtn, true);
    // Runs the connection check at once and then every two seconds for as long as the scene plays.
    InvokeRepeating("CheckInter", 0, 2);
}

// The back key leaves for the level list, as the list button does, unless a dialog or a panel
// of the scene takes it.
void MainController::Update() {
    // Both tests are needed. If a dialog closes on this same key press before this method runs,
    // PanelShown is already false, but the flag from the last LateUpdate is still true and keeps
    // the scene open.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !_panelShownLastFrame &&
        !PanelShown())
        OnSelectLevelClick();
}

// Sampled after the frame's Update calls, so the next Update sees the state in which the previous
// frame ended.
void MainController::LateUpdate() { _panelShownLastFrame = PanelShown(); }

bool MainController::PanelShown() const {
    return ShellDialogs::IsDialogShowing() || (_rateDialog && _rateDialog->activeInHierarchy()) ||
           (guideHowToPlay && guideHowToPlay->activeInHierarchy()) ||
           (extraBonusRewardDialog && extraBonusRewardDialog->activeInHierarchy());
}

void MainController::OnDestroy() {
    BaseController::OnDestroy();
    EventListener::channels.Clear(this);
    DialogController::collectionScreen.Clear(this);
    RewardedButton::playScene.Clear(this);
    AdsController::playScene.Clear(this);
    PlaySceneListener::scene.Clear(this);
    AdsController::InterstitialAdsClosed.Unsubscribe(this);
}

void MainController::ResetUI() {
    // Ends any wait for an interstitial: a close or error arriving after this no longer calls
    // Continue.
    _hasInterstital = false;
    // A new level object: its win is its own, and a play-more round of the last one is over.
    _winInThisLoad = false;
    isPlayContinue = false;
    if (animatorHintBtn) animatorHintBtn->Rebind();
    // Shows the hint object again and starts the hand's timing afresh for the new level.
    ControllHandHint(true);
    SetActive(btnPass, true);
    SetActive(collectionBtn, true);
    SetActive(settingBtn, true);
    const int current = Prefs::currentLevel();
    // This line has the last word on the collection button: it shows from level 4 to level 66
    // inclusive, so level 3 and level 67 hide it.
    SetActive(collectionBtn, current >= 4 && current <= 66);
}

// ---------------------------------------------------------------- win sequence

void MainController::WinGame() {
    // Makes a repeated win report harmless: without it, progress, events and the timers below
    // would run twice. ResetUI and PlayContinue open the gate again.
    if (_winInThisLoad) {
        engine::Debug::Log("WinGame: this level has already been won");
        return;
    }
    _winInThisLoad = true;
    // Both values must be taken before CheckUnLock, which can move the stored level on. WinStep
    // then still reports the level that was won.
    _wonLevel = Prefs::currentLevel();
    _wonAtFrontier = CUtils::IsLastLevel();
    // The progress is kept before anyone hears of the win: a quit or a kill during the win
    // screen's wait must not lose it. A special level and a play-more round move no progress.
    if (!LevelManager::isPlayLevelSPecial && !isPlayContinue && LevelManager::Instance)
        LevelManager::Instance->CheckUnLock();
    SetActive(settingBtn, false);
    SetActive(objHint, false);
    SetActive(btnPass, false);
    ControllHandHint(false);
    SetActive(collectionBtn, false);
    engine::Ref<MainController> self = this;
    // Remembers which load was won. If another level is loaded during the two seconds, for example
    // by a reload, the counts differ and the win screen does not appear over the new level.
    const int load = LevelManager::LoadCount();
    Timer::Schedule(this, 2, [self, load] {
        if (self && LevelManager::IsCurrentLoad(load)) self->WinStep();
    });
}

void MainController::WinStep() {
    // Without confetti the screen is plainer, but progress and the Next button still follow.
    SetActive(objConfeties, true);
    engine::Ref<MainController> self = this;
    const int load = LevelManager::LoadCount();
    // NextStep is scheduled before any of the offers below, so the Next button arrives 2.5 seconds
    // after the win whichever early return or offer follows.
    Timer::Schedule(this, 0.5f, [self, load] {
        if (self && LevelManager::IsCurrentLoad(load)) self->NextStep();
    });

    const bool special = LevelManager::isPlayLevelSPecial;
    const int current = _wonLevel;
    // The special level is not the frontier level: its win reports only its own end.
    if (_wonAtFrontier && !special) {
        if (auto* fa = FirebaseAnalyticsController::Instance.get()) {
            fa->SendLevelWin(current);
            fa->SendLevelUp(current);
        }
        if (auto* db = QX::DynamoDbController::Instance.get()) {
            db->SetLevelWinRate(false, true, false);
            db->PushFunnelLevel();
            db->PushFunnelLevelD0();
            db->PushABTest();
        }
    }
    // A play-more round ends with confetti and the Next button only; the rating, collection and
    // special offers belong to the first win.
    if (isPlayContinue) return;

    // The counter rises each time the dialog is shown and stops it at two showings. The rating
    // comes first: on a level that qualifies for both, the collection is not opened.
    if (IsShowRate(current) && Prefs::CurrentShowRateCount() < 2) {
        Prefs::SetCurrentShowRateCount(Prefs::CurrentShowRateCount() + 1);
        SetActive(_rateDialog, true);
        HideBlockButton();
        Notify(onDialogOpened);
    } else if (IsShowCollection(current)) {
        // Opens the collection half a second later, about when the Next button appears. The true
        // argument marks it as an end-of-level showing, which is what lets closing it award a
        // picture.
        Timer::Schedule(this, 0.5f, [self] {
            if (!self) return;
            Track("collection_end_lv" + std::to_string(self->level), "show");
            self->ShowCollectionDialog(true);
        });
    }

    const int S = FirebaseAnalyticsController::Instance
                      ? FirebaseAnalyticsController::Instance->LevelStartShowSpecialLevel
                      : 4;
    // The offer comes at level S and then at every full step after it: S, S plus one step, S plus
    // two steps. It needs a frontier win and stops once the special level has been played. The
    // counter is tested before it is raised, so values 0, 1 and 2 pass, giving three offers at
    // most.
    if (!Prefs::IsPlaySpecialLevel() && Prefs::CountPassSpecialLevel() <= 2 && _wonAtFrontier &&
        (current == S ||
         (current > S && (current - S) % Const::EVENT_SPECIAL_LEVEL_STEP_LOOP == 0))) {
        Prefs::SetCountPassSpecialLevel(Prefs::CountPassSpecialLevel() + 1);
        SendSpecialEvent("show");
        ShellDialogs::ShowDialog(ShellDialogs::SpecialDialog, ShellDialogs::REPLACE_CURRENT);
    }

    if (special) SendSpecialEvent("play");
}

void MainController::NextStep() {
    SetActive(btnNext, true);
    // The play-more button joins Next only for a level that allows it, and not when a play-more
    // round has just been won.
    if (IsCanPlayContinue()) {
        SetActive(btnPlayContinue, true);
        InitUIBtnPlayMore();
    }
}

// True for levels 2, 23, 43, 63 and so on. Level 3 also leaves remainder 3 and is excluded by
// hand, since level 2 has just asked. A player who has already rated is not asked again.
bool MainController::IsShowRate(int lv) const {
    if (CUtils::IsGameRated()) return false;
    return lv == 2 || (lv % 20 == 3 && lv != 3);
}

// True at the first collection level and every fifth level after it, as long as pictures remain to
// be earned.
bool MainController::IsShowCollection(int L) const {
    const int first = Const::LEVEL_START_COLLECION;
    return (L == first || (L > first && (L - first) % 5 == 0)) &&
           Prefs::CurrentIdPictureCollection() < Const::NUM_PICTURE_COLECTION;
}

bool MainController::IsCanPlayContinue() const {
    return !isPlayContinue && CUtils::IsLastLevel() && LevelManager::Instance &&
           LevelManager::Instance->isCanPlayContinue;
}

void MainController::InitUIBtnPlayMore() {
    if (lstObjBtnMore.empty()) return;
    int i = 0;
    const auto& list = Const::lstLevelPlayContinue;
    // Finds the current level's place in the play-more list; a level not in the list keeps index 0
    // and gets the first look.
    for (size_t k = 0; k < list.size(); ++k)
        if (list[k] == LevelManager::currentLevelDev) i = static_cast<int>(k);
    for (auto& look : lstObjBtnMore) SetActive(look, false);
    // The index is capped at the last look: with three looks, index 5 shows look 2. The early
    // return for an empty list keeps the cap from becoming -1.
    SetActive(
        lstObjBtnMore[static_cast<size_t>(std::min(i, static_cast<int>(lstObjBtnMore.size()) - 1))],
        true);
}

// ---------------------------------------------------------------- next, reload

int MainController::InterstitialStartLevel() {
    if (FirebaseAnalyticsController::Instance &&
        FirebaseAnalyticsController::Instance->IsStartInterLevel1)
        return 1;
    return Const::LEVEL_START_INTER;
}

// Undoes the win screen before another level loads. Removing the listeners matters because they
// were added for the level being left and would otherwise run in a later play-more round.
void MainController::LeaveWinScreen() {
    isPlayContinue = false;
    SetActive(btnNext, false);
    SetActive(btnPlayContinue, false);
    SetActive(objConfeties, false);
    SetActive(objHint, true);
    actionPlayContinue.RemoveAllListeners();
}

void MainController::NextLevel() {
    LeaveWinScreen();
    const int T = InterstitialStartLevel();
    engine::GameEvents::Emit("next", {{"store", Prefs::currentLevel()}});
    if (LevelManager::Instance) LevelManager::Instance->DestroyOldLevel();
    engine::Ref<MainController> self = this;
    // The old level is destroyed first, and the ad or the load follows 0.05 seconds later.
    Timer::Schedule(this, 0.05f, [self, T] {
        if (!self) return;
        // The stored level minus one is compared with the threshold. With a threshold of 1, stored
        // level 2 gives 1 and may show an ad, while stored level 1 gives 0 and goes straight on.
        // The special flag must still be set here, which is why only Continue clears it.
        if (Prefs::currentLevel() - 1 < T || LevelManager::isPlayLevelSPecial)
            return self->Continue();
        // When an ad does show, loading waits for InterstitialAdsClosed or ShowInterError. When
        // none does, Continue must be called here or the player would be left without a level.
        if (CUtils::ShowInterstitialAd("")) {
            self->_hasInterstital = true;
            engine::Debug::Log("[ADS] Show Inter trong endlevel");
        } else {
            self->Continue();
        }
    });
}

void MainController::Continue() {
    LevelManager::isPlayLevelSPecial = false;
    if (LevelManager::Instance) LevelManager::Instance->LoadLevel(Prefs::currentLevel(), false);
}

void MainController::InterstitialAdsClosed() {
    engine::Debug::Log("->>>>>>>>>i>>>>>>>>>>>>>>>>>>>>>>> InterstitialAdsClosed: in Dialog Win");
    // The close event is also raised for ads that did not come from NextLevel, such as the one on
    // reload. The flag lets only the ad that is holding back the next level load it.
    if (_hasInterstital) Continue();
}

void MainController::ShowInterError() {
    if (_hasInterstital) Continue();
}

// The result is ignored because nothing waits for this ad, unlike the one in NextLevel.
void MainController::ShowIntertitials() {
    Timer::Schedule(this, 0.3f, [] { CUtils::ShowInterstitialAd(""); });
}

void MainController::ReloadLevel() {
    // Uses the same threshold as NextLevel, but the ad is only scheduled: the reload below starts
    // at once and does not depend on it.
    if (Prefs::currentLevel() - 1 >= InterstitialStartLevel()) ShowIntertitials();
    Notify(onReloadUsed);
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
    // Reloading during the special level therefore leaves it and loads the stored level instead.
    LevelManager::isPlayLevelSPecial = false;
    if (LevelManager::Instance) LevelManager::Instance->LoadLevel(Prefs::currentLevel(), true);
}

// ---------------------------------------------------------------- hint, pass, play-more, special

void MainController::OnClickHint() {
    if ((_rateDialog && _rateDialog->activeInHierarchy()) ||
        (guideHowToPlay && guideHowToPlay->activeInHierarchy()))
        return;
    OffHandHint();
    // Once a hint has been granted for this level, further clicks show it again without a rewarded
    // video.
    if (LevelManager::Instance && LevelManager::Instance->isShowHint)
        ShowHint();
    else if (rewardedButtonHint)
        rewardedButtonHint->OnClick();
}

void MainController::ShowHint() {
    if (ConfigController::instance) ConfigController::instance->SetUserUseHintInThisLevel(true);
    Notify(onHintUsed);
    if (ShellDialogs::HasController())
        ShellDialogs::ShowDialog(ShellDialogs::GlassSuggest, ShellDialogs::REPLACE_CURRENT);
    // This is the flag OnClickHint reads. Start, VideoRewardPassLevelDone and
    // VideoRewardEventSpecialDone lower it again.
    if (LevelManager::Instance) LevelManager::Instance->isShowHint = true;
    // Keeps only the first use: a level already recorded is not overwritten by later hints.
    if (Trimmed(CUtils::GetLevelStartUseHint()).empty())
        CUtils::SetLevelStartUseHint(std::to_string(Prefs::currentLevel()));
    if (Trimmed(CUtils::GetDaysStartUseHint()).empty()) {
        engine::DateTime now = engine::DateTime::Now();
        // Day, month and year are written without padding, so 5 March 2024 is stored as 5/3/2024.
        CUtils::SetDaysStartUseHint(std::to_string(now.Day()) + "/" + std::to_string(now.Month()) +
                                    "/" + std::to_string(now.Year()));
    }
}

void MainController::PassLevelClick() {
    if (rewardedButtonPass) rewardedButtonPass->OnClick();
}

void MainController::VideoRewardPassLevelDone() {
    engine::Debug::Log("VideoRewardPassLevelDone");
    const bool special = LevelManager::isPlayLevelSPecial;
    const int current = Prefs::currentLevel();
    // Reported before progress moves, while the stored level is still the one being passed. A
    // replayed older level or the special level reports nothing here.
    if (CUtils::IsLastLevel() && !special) {
        if (auto* db = QX::DynamoDbController::Instance.get()) {
            db->SetLevelWinRate(false, true, true);
            db->PushFunnelLevel();
            db->PushFunnelLevelD0();
        }
        if (FirebaseAnalyticsController::Instance)
            FirebaseAnalyticsController::Instance->SendLevelUp(current);
    }
    if (LevelManager::Instance) LevelManager::Instance->isShowHint = false;
    Notify(onReloadUsed);
    // At the last level of the game there is nothing to advance to, so the same level is loaded
    // again. Passing a play-more round or the special level also leaves progress alone.
    if (current <= Const::NUM_LEVEL_IN_GAME - 1 && !isPlayContinue && !special) {
        // Must be read before the write, which changes the current level. With 7 as the frontier,
        // passing 7 stores current 8 and unlocked 8; passing a replayed 5 stores current 6 and
        // leaves the unlocked level as it was.
        const bool wasLast = CUtils::IsLastLevel();
        Prefs::WriteTogether([&] {
            Prefs::SetCurrentLevel(current + 1);
            if (wasLast) Prefs::SetUnlockedLevel(current + 1);
        });
        // The level reached this way reports its start like any other.
        CUtils::SetSendStartLevel(false);
    }
    if (special) SendSpecialEvent("play");
    LevelManager::isPlayLevelSPecial = false;
    if (LevelManager::Instance) LevelManager::Instance->LoadLevel(Prefs::currentLevel(), false);
}

// Continues on the same level object without a load. Clearing the win flag lets it win once more,
// while isPlayContinue keeps that second win from moving progress, repeating the offers or
// offering another round.
void MainController::PlayContinue() {
    isPlayContinue = true;
    _winInThisLoad = false;
    SetActive(btnNext, false);
    SetActive(btnPlayContinue, false);
    SetActive(objConfeties, false);
    SetActive(settingBtn, true);
    SetActive(objHint, true);
    SetActive(btnPass, true);
    SetActive(collectionBtn, true);
    if (GameManager::Instance) GameManager::Instance->UnBlockUI();
    // Invoked last, so the level's own listeners start with the win screen gone and input
    // released.
    actionPlayContinue.Invoke();
}

void MainController::VideoRewardEventSpecialDone() {
    engine::Debug::Log("VideoRewardEventSpecialDone");
    SendSpecialEvent("RV");
    if (LevelManager::Instance) LevelManager::Instance->isShowHint = false;
    Notify(onReloadUsed);
    ShellDialogs::CloseCurrentDialog();
    // The offer opens over the win screen, so that screen has to be cleared before the special
    // level starts.
    LeaveWinScreen();
    // Must be set before LoadLevel, since the flag is what tells this load of level 1 apart from
    // the ordinary one. The stored level is untouched, so Continue can return to it.
    LevelManager::isPlayLevelSPecial = true;
    Prefs::SetIsPlaySpecialLevel(true);
    if (LevelManager::Instance) LevelManager::Instance->LoadLevel(1, false);
}

void MainController::SendSpecialEvent(const std::string& status) const {
    Track("special_end_lv" + std::to_string(level), status);
}

// ---------------------------------------------------------------- collection

void MainController::ShowCollectionDialog(bool isEndLevel) {
    // One dialog at a time: the gate closes here and opens again 0.2 seconds after
    // CloseCollectionDialog, so a quick second tap does not create another copy.
    if (!_allowClickCollection || !collectionDialogPrefab) return;
    _isShowCollectionEndLevel = isEndLevel;
    _allowClickCollection = false;
    if (uiCanVasGroup) {
        // The play interface is made invisible and unresponsive but stays active, and
        // CloseCollectionDialog restores it.
        uiCanVasGroup->SetAlpha(0);
        uiCanVasGroup->SetInteractable(false);
    }
    engine::GameObject* copy =
        engine::Instantiate(collectionDialogPrefab.get(), collectionContainer.get());
    _collectionDialog = copy->GetComponent<::CollectionDialog>();
    if (!_collectionDialog) return;
    _collectionDialog->InitData(isEndLevel);
    const float s = GetScaleCollectionDialogWithCamera();
    copy->transform()->SetLocalScale({s, s, s});
    if (_collectionDialog->block) {
        engine::Ref<::CollectionDialog> dialog = _collectionDialog;
        // The contents are set up only once the panel has finished growing. The checked reference
        // covers a dialog destroyed during those 0.3 seconds.
        TweenControl::GetInstance()->ScaleFromZero(
            _collectionDialog->block.get(), 0.3f,
            [dialog] {
                if (dialog) dialog->InitUI();
            },
            EaseType::OutBack);
    } else {
        _collectionDialog->InitUI();
    }
}

float MainController::GetScaleCollectionDialogWithCamera() const {
    engine::Camera* cam = engine::Camera::main();
    return cam ? 2 * cam->orthographicSize * cam->aspect() / 7.2f : 1;
}

void MainController::CollectionRewardClick() {
    if (rewardedCollection) rewardedCollection->OnClick();
}

void MainController::CloseCollectionDialog() {
    bool earned = false;
    // Only an end-of-level showing awards a picture; closing a dialog opened just for viewing
    // changes nothing.
    if (_isShowCollectionEndLevel) {
        Prefs::SetCurrentIdPictureCollection(Prefs::CurrentIdPictureCollection() + 1);
        earned = true;
    }
    _isShowCollectionEndLevel = false;
    if (uiCanVasGroup) {
        uiCanVasGroup->SetAlpha(1);
        uiCanVasGroup->SetInteractable(true);
    }
    ::CollectionDialog* dialog = _collectionDialog.get();
    // The count has already been raised, so the picture just earned sits one below it: going from
    // 3 to 4 makes p 3. The range check below covers a dialog with fewer items than the count.
    const int p = Prefs::CurrentIdPictureCollection() - 1;
    if (dialog && earned && p >= 0 && p < static_cast<int>(dialog->collectionItems.size()) &&
        dialog->collectionItems[static_cast<size_t>(p)]) {
        // WinGame hid this button, and the picture needs it visible as the place to fly to.
        SetActive(collectionBtn, true);
        SetActive(dialog->overlay, false);
        engine::Transform* item = dialog->collectionItems[static_cast<size_t>(p)]->transform();
        if (dialog->fxPicture && dialog->fxPicture->frame)
            dialog->fxPicture->frame->transform()->SetParent(item, true);
        // The picture moves out to the dialog's root, keeping its world position, before the block
        // is hidden. Left inside the block, it would vanish along with it.
        item->SetParent(dialog->transform(), true);
        SetActive(dialog->block, false);
        engine::Vector3 target =
            collectionBtn ? collectionBtn->transform()->position() : item->position();
        engine::Ref<engine::GameObject> dialogObject = dialog->gameObject();
        TweenControl::GetInstance()->Move(item, target, 0.6f);
        // The picture shrinks while it flies, and the dialog object is destroyed only when that
        // ends, because the picture is still its child.
        TweenControl::GetInstance()->Scale(item->gameObject(), {0, 0, 0}, 0.6f, [dialogObject] {
            if (dialogObject) engine::Destroy(dialogObject.get());
        });
    } else if (dialog) {
        engine::Destroy(dialog->gameObject());
    }
    // Cleared at once, so IsCollectionDialogOpen answers false even while the picture is still
    // flying.
    _collectionDialog = nullptr;
    engine::Ref<MainController> self = this;
    Timer::Schedule(this, 0.2f, [self] {
        if (self) self->_allowClickCollection = true;
    });
}

// ---------------------------------------------------------------- internet, hand

void MainController::CheckInter() {
    // Repeated every two seconds, so it first asks whether the dialog is already up; otherwise
    // each pass offline would open it again. It replaces whatever dialog is showing.
    if (NotReachable() && !ShellDialogs::HasNoInternetDialog())
        ShellDialogs::ShowDialog(ShellDialogs::NoInternetDialog, ShellDialogs::REPLACE_CURRENT);
}

// The milder, single check: it waits 0.3 seconds and gives way to any dialog already open. The
// connection is not tested again after the wait.
void MainController::CheckInternet() {
    if (!NotReachable()) return;
    Timer::Schedule(this, 0.3f, [] {
        ShellDialogs::ShowDialog(ShellDialogs::NoInternetDialog,
                                 ShellDialogs::DONT_SHOW_IF_OTHERS_SHOWING);
    });
}

void MainController::ControllHandHint(bool isTurnOn) {
    SetActive(objHint, true);
    SetActive(objHandHint, false);
    if (isTurnOn) {
        // Cancelling first keeps repeated calls from stacking several timers. The hand first
        // appears after 10 seconds and then every 13, and each showing lasts 3: seconds 10 to 13,
        // 23 to 26, 36 to 39.
        CancelInvoke("TurnOnHand");
        InvokeRepeating("TurnOnHand", 10, 13);
    } else {
        SetActive(objHint, false);
        CancelInvoke("TurnOnHand");
    }
}

void MainController::TurnOnHand() {
    SetActive(objHandHint, true);
    engine::Ref<MainController> self = this;
    Timer::Schedule(this, 3, [self] {
        if (self) SetActive(self->objHandHint, false);
    });
}

// Stops the repetition as well as the current showing; the hand returns only after
// ControllHandHint(true), which ResetUI calls.
void MainController::OffHandHint() {
    CancelInvoke("TurnOnHand");
    SetActive(objHandHint, false);
}

// ---------------------------------------------------------------- small operations

void MainController::HideBlockButton() {
    SetActive(objHint, false);
    SetActive(btnPass, false);
}

void MainController::ShowBlockButton() {
    SetActive(objHint, true);
    SetActive(btnPass, true);
}

void MainController::SetTextTitleWorldSpace(const std::string& title) {
    SetActive(objTitle, true);
    if (txtTitleWorldSpace) txtTitleWorldSpace->SetText(title);
    if (txtLvWorldSpace)
        txtLvWorldSpace->SetText(LevelManager::isPlayLevelSPecial
                                     ? std::string("Special Level")
                                     : "Level " + std::to_string(Prefs::currentLevel()));
}

void MainController::OffTextTitleWorldSpace() { SetActive(objTitle, false); }

void MainController::AddActionTap(std::function<void()> action) {
    if (!tapButton) return;
    tapButton->SetInteractable(true);
    // Earlier listeners are dropped first, so the button holds one action at a time and a new one
    // replaces the old.
    tapButton->onClick.RemoveAllListeners();
    tapButton->onClick.AddListener([action] {
        if (action) action();
    });
}

void MainController::RemoveTapAction() {
    if (!tapButton) return;
    tapButton->SetInteractable(false);
    tapButton->onClick.RemoveAllListeners();
}

void MainController::OnSelectLevelClick() {
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
    CUtils::LoadScene(EventController::PlayEvent(), false, true);
}

void MainController::ShowSettingDialog() {
    // Opens only when no dialog is showing, so the settings never push another dialog aside.
    if (ShellDialogs::HasController() && !ShellDialogs::IsDialogShowing())
        ShellDialogs::ShowDialog(ShellDialogs::Setting, ShellDialogs::REPLACE_CURRENT);
}

void MainController::CheatNextClick() {
    // Steps stop at the last level of the game, as CheatBackClick stops at level 1. Both move only
    // the current level and leave the unlocked one unchanged.
    if (Prefs::currentLevel() <= Const::NUM_LEVEL_IN_GAME - 1)
        Prefs::SetCurrentLevel(Prefs::currentLevel() + 1);
    LevelManager::isPlayLevelSPecial = false;
    if (LevelManager::Instance) LevelManager::Instance->LoadLevel(Prefs::currentLevel(), false);
}

void MainController::CheatBackClick() {
    if (Prefs::currentLevel() > 1) Prefs::SetCurrentLevel(Prefs::currentLevel() - 1);
    LevelManager::isPlayLevelSPecial = false;
    if (LevelManager::Instance) LevelManager::Instance->LoadLevel(Prefs::currentLevel(), false);
}

// Plays the level's win display first and reports the win through GameManager when it finishes,
// with input blocked meanwhile.
void MainController::TestWinGame() {
    if (GameManager::Instance) GameManager::Instance->BlockUI();
    if (LevelCommon::levelCommon)
        LevelCommon::levelCommon->ShowState(
            {0, 0, 0}, true, nullptr, 0,
            [] {
                if (GameManager::Instance) GameManager::Instance->Win();
            },
            0.5f);
}

// CheckInter and TurnOnHand are also started by these names through InvokeRepeating, so renaming
// one means changing the string there too.
void MainController::Register(engine::TypeRegistry& r) {
    r.Add<MainController>("MainController")
        .Base<BaseController>()
        .Field("tapButton", &MainController::tapButton)
        .Field("btnNext", &MainController::btnNext)
        .Field("btnPlayContinue", &MainController::btnPlayContinue)
        .Field("objConfeties", &MainController::objConfeties)
        .Field("btnPass", &MainController::btnPass)
        .Field("objHint", &MainController::objHint)
        .Field("animatorHintBtn", &MainController::animatorHintBtn)
        .Field("objHandHint", &MainController::objHandHint)
        .Field("settingBtn", &MainController::settingBtn)
        .Field("collectionBtn", &MainController::collectionBtn)
        .Field("levelHolderCanvas", &MainController::levelHolderCanvas)
        .Field("levelHolderNotCanvas", &MainController::levelHolderNotCanvas)
        .Field("_rateDialog", &MainController::_rateDialog)
        .Field("extraBonusRewardDialog", &MainController::extraBonusRewardDialog)
        .Field("guideHowToPlay", &MainController::guideHowToPlay)
        .Field("objSpecialHint", &MainController::objSpecialHint)
        .Field("objTitle", &MainController::objTitle)
        .Field("txtTitleWorldSpace", &MainController::txtTitleWorldSpace)
        .Field("txtLvWorldSpace", &MainController::txtLvWorldSpace)
        .Field("rewardedButtonHint", &MainController::rewardedButtonHint)
        .Field("rewardedButtonPass", &MainController::rewardedButtonPass)
        .Field("rewardedCollection", &MainController::rewardedCollection)
        .Field("collectionDialogPrefab", &MainController::collectionDialogPrefab)
        .Field("collectionContainer", &MainController::collectionContainer)
        .Field("uiCanVasGroup", &MainController::uiCanVasGroup)
        .Field("actionPlayContinue", &MainController::actionPlayContinue)
        .Field("lstObjBtnMore", &MainController::lstObjBtnMore)
        .Method("NextLevel", &MainController::NextLevel)
        .Method("ReloadLevel", &MainController::ReloadLevel)
        .Method("OnClickHint", &MainController::OnClickHint)
        .Method("PassLevelClick", &MainController::PassLevelClick)
        .Method("OnSelectLevelClick", &MainController::OnSelectLevelClick)
        .Method("ShowSettingDialog", &MainController::ShowSettingDialog)
        .Method("CheatNextClick", &MainController::CheatNextClick)
        .Method("CheatBackClick", &MainController::CheatBackClick)
        .Method("TestWinGame", &MainController::TestWinGame)
        .Method("CheckInter", &MainController::CheckInter)
        .Method("TurnOnHand", &MainController::TurnOnHand)
        .Method("PlayContinue", &MainController::PlayContinue)
        .Method("CollectionRewardClick", &MainController::CollectionRewardClick)
        .Method("CloseCollectionDialog", &MainController::CloseCollectionDialog);
}
