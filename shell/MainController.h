#pragma once
// The play scene's controller: starts the first level, owns the play interface, runs the win
// sequence with its offers, moves on to the next level or reloads, and carries out the grants
// of rewarded videos that concern the level.

#include <memory>
#include <string>
#include <vector>

#include "base/GameEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/BoundEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "services/AdsController.h"
#include "services/RewardedButton.h"
#include "shell/BaseController.h"
#include "ui/DialogController.h"
#include "ui/PlaySceneListener.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

class CollectionDialog;
class RewardedButton;

class MainController : public BaseController,
                       public ChannelDirectory,
                       public CollectionScreenListener,
                       public RewardedButtonListener,
                       public InterstitialFlowListener,
                       public PlaySceneListener {
public:
    // Overwritten each time one wakes.
    static MainController* Instance() { return _instance.get(); }

    int level = 0;
    engine::Ref<engine::Button> tapButton;
    engine::Ref<engine::GameObject> btnNext;
    engine::Ref<engine::GameObject> btnPlayContinue;
    engine::Ref<engine::GameObject> objConfeties;
    engine::Ref<engine::GameObject> btnPass;
    engine::Ref<engine::GameObject> objHint;
    engine::Ref<engine::Animator> animatorHintBtn;
    engine::Ref<engine::GameObject> objHandHint;
    engine::Ref<engine::GameObject> settingBtn;
    engine::Ref<engine::GameObject> collectionBtn;
    // Channels that others listen on: the play scene's own unless code sets others. Level files
    // reach them by name through an EventListener's `channel`.
    engine::Ref<GameEvent> onHintUsed;
    engine::Ref<GameEvent> onReloadUsed;
    engine::Ref<GameEvent> onDialogOpened;
    // The channel of that name ("HintUsed", "ReloadUsed", "DialogOpened"); null for others.
    GameEvent* Channel(const std::string& name) const override;
    bool IsCollectionDialogOpen() const override { return static_cast<bool>(_collectionDialog); }
    void ResetReward() override { BaseController::ResetReward(); }
    bool RateDialogShown() const override {
        return _rateDialog && _rateDialog->activeInHierarchy();
    }
    engine::Ref<engine::Transform> levelHolderCanvas;
    engine::Ref<engine::Transform> levelHolderNotCanvas;
    engine::Ref<engine::GameObject> _rateDialog;
    engine::Ref<engine::GameObject> extraBonusRewardDialog;
    engine::Ref<engine::GameObject> guideHowToPlay;
    engine::Ref<engine::GameObject> objSpecialHint;
    engine::Ref<engine::GameObject> objTitle;
    engine::Ref<engine::Text> txtTitleWorldSpace;
    engine::Ref<engine::Text> txtLvWorldSpace;
    engine::Ref<RewardedButton> rewardedButtonHint;
    engine::Ref<RewardedButton> rewardedButtonPass;
    engine::Ref<RewardedButton> rewardedCollection;
    bool _hasInterstital = false;
    engine::Ref<engine::GameObject> collectionDialogPrefab;
    engine::Ref<engine::Transform> collectionContainer;
    engine::Ref<engine::CanvasGroup> uiCanVasGroup;
    bool isPlayContinue = false;
    engine::BoundEvent actionPlayContinue;
    std::vector<engine::Ref<engine::GameObject>> lstObjBtnMore;

    ::CollectionDialog* CollectionDialog() const { return _collectionDialog.get(); }

    void WinGame();
    void ResetUI();
    void CheckInternet();
    void CheckInter();
    void OffTextTitleWorldSpace();
    void SetTextTitleWorldSpace(const std::string& title);
    void HideBlockButton();
    void ShowBlockButton();
    void ShowHint();
    void VideoRewardPassLevelDone();
    void PlayContinue();
    void VideoRewardEventSpecialDone();
    void Continue() override;
    bool HasInterstital() const override { return _hasInterstital; }
    void InterstitialAdsClosed();
    void ShowInterError();
    void CloseCollectionDialog() override;
    int CurrentLevel() const override { return level; }
    void LoadCurrentLevel() override;
    void CollectionRewardClick();
    void AddActionTap(std::function<void()> action);
    void RemoveTapAction();
    bool IsShowRate(int level) const;
    bool IsShowCollection(int level) const;
    bool IsCanPlayContinue() const;
    void InitUIBtnPlayMore();
    void ShowCollectionDialog(bool isEndLevel);
    float GetScaleCollectionDialogWithCamera() const;
    void ShowIntertitials();
    void ControllHandHint(bool isTurnOn);
    void TurnOnHand();
    void OffHandHint();

    void NextLevel();
    void ReloadLevel();
    void OnClickHint();
    void PassLevelClick();
    void OnSelectLevelClick();
    void ShowSettingDialog();
    void CheatNextClick();
    void CheatBackClick();
    void TestWinGame();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The first level store level after which an interstitial may show.
    static int InterstitialStartLevel();
    void WinStep();
    void NextStep();
    void SendSpecialEvent(const std::string& status) const;
    void LeaveWinScreen();

    static inline engine::Ref<MainController> _instance;
    engine::Ref<::CollectionDialog> _collectionDialog;
    bool _allowClickCollection = true;
    bool _isShowCollectionEndLevel = false;
    // A level object wins once per load (and once more per play-more round).
    bool _winInThisLoad = false;
    // The store level the last win was won at, and whether it was the frontier level then: the
    // progress is written at the win itself, so the win screen that follows reads these.
    int _wonLevel = 0;
    bool _wonAtFrontier = false;
    // Whether a dialog or panel held the screen last frame: the back key that closed it this
    // frame must not also leave the scene.
    bool _panelShownLastFrame = false;
    bool PanelShown() const;
    // The scene's own channels (shared by copies, like the handles that point at them).
    std::shared_ptr<GameEvent> _hintUsed = std::make_shared<GameEvent>();
    std::shared_ptr<GameEvent> _reloadUsed = std::make_shared<GameEvent>();
    std::shared_ptr<GameEvent> _dialogOpened = std::make_shared<GameEvent>();
};
