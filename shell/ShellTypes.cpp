/*
 * Passes one type registry through the static Register of each shell component class in turn; the
 * classes describe themselves, and this function only decides which of them are included. A new
 * shell component needs both its header and its call here, or this function leaves it out of the
 * registry.
 */
#include "shell/ShellTypes.h"

#include "engine/data/TypeRegistry.h"
#include "shell/BaseController.h"
#include "shell/EventController.h"
#include "shell/GameManager.h"
#include "shell/GoldFly.h"
#include "shell/HintController.h"
#include "shell/ImageAlphaHit.h"
#include "shell/LevelCommon.h"
#include "shell/LevelEndedDisplay.h"
#include "shell/LevelManager.h"
#include "shell/LevelSelect.h"
#include "shell/LevelTexts.h"
#include "shell/MainController.h"
#include "shell/ScaleAnim.h"
#include "shell/SceneComponents.h"
#include "shell/SceneControllers.h"
#include "shell/StockDialogs.h"

// The registry is borrowed for the length of the call and filled in place; nothing is returned or
// kept here.
void RegisterShellTypes(engine::TypeRegistry& r) {
    UI::ScaleAnim::Register(r);
    Core::ImageAlphaHit::Register(r);
    // Scenes, levels, the end of a level, stocks and the level select.
    BaseController::Register(r);
    DonotDestroyOnLoad::Register(r);
    // HomeController and SellectLevelController derive from BaseController, whose call comes ahead
    // of theirs.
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
    // HintDialog and PassDialog both name Dialog as their base, but Dialog itself gets no call in
    // this list.
    HintDialog::Register(r);
    PassDialog::Register(r);
    GoldFly::Register(r);
    LevelMenuControl::Register(r);
    LevelButton::Register(r);
    LevelNumberDisplay::Register(r);
}
