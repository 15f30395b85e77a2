/*
 * Fills in the texts of the two dialogs when they start, and carries out the paid level skip. A
 * click on pass settles how to pay, stores payment and unlock as one write, hands the level's
 * details to ConfigController, then has LevelManager load the current level.
 */
#include "shell/StockDialogs.h"

#include "base/CUtils.h"
#include "base/Const.h"
#include "base/Prefs.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "services/ConfigController.h"
#include "services/FirebaseAnalyticsController.h"
#include "shell/HintController.h"
#include "shell/LevelManager.h"
#include "shell/MainController.h"
#include "shell/ShellDialogs.h"

// The tip is copied once, so a later change of tipText does not show in an open dialog.
void HintDialog::Start() {
    Dialog::Start();
    engine::Debug::Log("show hint done");
    if (textHint && LevelManager::Instance) textHint->SetText(LevelManager::Instance->tipText);
    engine::Debug::Log("show hint done: text = " + (textHint ? textHint->text() : std::string()));
}

void HintDialog::Register(engine::TypeRegistry& r) {
    r.Add<HintDialog>("HintDialog").Base<Dialog>().Field("textHint", &HintDialog::textHint);
}

void PassDialog::Start() {
    Dialog::Start();
    // With COST at 30 the label reads "x30".
    if (numText) numText->SetText("x" + std::to_string(COST));
}

void PassDialog::PassLevelClick() {
    if (onPassUsed) onPassUsed->NotifyAll();
    if (Prefs::currentLevel() == Const::NUM_LEVEL_IN_GAME) {
        Close();
        CUtils::LoadScene(Const::INDEX_SCENE_SELECT_LEVEL, true, false);
    }
    LevelManager* manager = LevelManager::Instance.get();
    // A missing PassController counts as zero tokens, so tokens > 0 also guarantees the instance
    // that the payment below dereferences.
    const int tokens = PassController::Instance ? PassController::Instance->CurrentPass() : 0;
    // Only a positive stock is a token; the payment is taken only when the pass can happen.
    const bool canPay = tokens > 0 || CurrencyController::GetBalance() >= COST;
    if (manager && canPay) {
        // Reported ahead of CheckUnLock, with the level number as stored at that moment; special
        // levels send nothing.
        if (CUtils::IsLastLevel() && !LevelManager::isPlayLevelSPecial &&
            FirebaseAnalyticsController::Instance)
            FirebaseAnalyticsController::Instance->SendLevelUp(Prefs::currentLevel());
        // The payment and the level it buys are kept together or not at all.
        Prefs::WriteTogether([&] {
            // Tokens go first: with 1 token and 100 coins, the coins stay untouched.
            if (tokens > 0)
                PassController::Instance->ChangePassInPref(-1);
            else
                CurrencyController::DebitBalance(COST);
            manager->CheckUnLock();
        });
        // Read before LoadCurrentLevel, so both values are the ones in place before the load.
        if (ConfigController::instance) {
            ConfigController::instance->levelIndexByDev = LevelManager::currentLevelDev;
            ConfigController::instance->titleInThisLevel = manager->GetQuestionText();
        }
        manager->LoadCurrentLevel(false);
        if (ConfigController::instance) {
            ConfigController::instance->CaculatorTimeEndLevel();
            ConfigController::instance->userUsePassInThisLevel = true;
        }
        if (MainController* main = MainController::Instance()) main->objSpecialHint = nullptr;
    }
    // Reached without payment too: 0 tokens and 29 coins just close the dialog.
    Close();
}

// The strings are the registered names; renaming a C++ member does not change them.
void PassDialog::Register(engine::TypeRegistry& r) {
    r.Add<PassDialog>("PassDialog")
        .Base<Dialog>()
        .Field("numText", &PassDialog::numText)
        .Method("PassLevelClick", &PassDialog::PassLevelClick);
}
