#include "shell/ShellTypes.h"

#include "engine/data/TypeRegistry.h"
#include "shell/AudioClipSets.h"
#include "shell/AudioController.h"
#include "shell/BaseController.h"
#include "shell/EventController.h"
#include "shell/GameManager.h"
#include "shell/GoldFly.h"
#include "shell/HintController.h"
#include "shell/LevelCommon.h"
#include "shell/LevelEndedDisplay.h"
#include "shell/LevelManager.h"
#include "shell/LevelMapping.h"
#include "shell/LevelSelect.h"
#include "shell/LevelTexts.h"
#include "shell/MainController.h"
#include "shell/SceneComponents.h"
#include "shell/SceneControllers.h"
#include "shell/StockDialogs.h"
#include "shell/VideoRewardType.h"
#include "shell/ConstMain.h"
#include "shell/GameEvent.h"
#include "shell/ImageAlphaHit.h"
#include "shell/Music.h"
#include "shell/PeriodAction.h"
#include "shell/PlayClickSound.h"
#include "shell/ScaleAnim.h"
#include "shell/Sound.h"

void RegisterShellTypes(engine::TypeRegistry& r) {
    Sound::Register(r);
    Music::Register(r);
    AudioController::Register(r);
    ButtonSound::Register(r);
    OtherSound::Register(r);
    PeriodAction::Register(r);
    EventListener::Register(r);
    ConstMain::Register(r);
    UI::ScaleAnim::Register(r);
    Core::ImageAlphaHit::Register(r);
    PlayClickSound::Register(r);
    // Scenes, levels, the end of a level, stocks and the level select.
    RegisterVideoRewardType(r);
    BaseController::Register(r);
    DonotDestroyOnLoad::Register(r);
    HomeController::Register(r);
    SellectLevelController::Register(r);
    MainController::Register(r);
    EventButton::Register(r);
    ButtonHaloween::Register(r);
    GotoScene::Register(r);
    Home::Register(r);
    DontDestroyCanvas::Register(r);
    DontDestroyCamera::Register(r);
    DontDestroyInLoading::Register(r);
    ReadExcel::Register(r);
    Level::Register(r);
    LevelManager::Register(r);
    IsWorldSpaceInstance::Register(r);
    HintAndWinText::Register(r);
    SentQuestionTextToLevelManager::Register(r);
    MatchPosTitle::Register(r);
    GameManager::Register(r);
    LevelCommon::Register(r);
    LevelEndedDisplay::Register(r);
    WinAction::Register(r);
    LoseObj::Register(r);
    WinObj::Register(r);
    Windialog::Register(r);
    HintController::Register(r);
    PassController::Register(r);
    CurrencyBallance::Register(r);
    SetHint::Register(r);
    // The interface layer registers later; the stock dialogs need their base known now.
    Dialog::Register(r);
    HintDialog::Register(r);
    PassDialog::Register(r);
    GoldFly::Register(r);
    LevelMenuControl::Register(r);
    LevelButton::Register(r);
    LevelNumberDisplay::Register(r);
}
