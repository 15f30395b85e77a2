/*
 * Passes a level's requests to the play scene's MainController, looked up afresh on each call so
 * that no pointer to it is kept. The guide flag goes to Prefs instead and needs no controller.
 */
#include "levels/LevelShell.h"

#include <utility>

#include "base/Prefs.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "shell/MainController.h"

namespace level_shell {

bool HasPlayScene() { return MainController::Instance() != nullptr; }

void AddActionTap(std::function<void()> action) {
    if (MainController* m = MainController::Instance()) m->AddActionTap(std::move(action));
}

void RemoveTapAction() {
    if (MainController* m = MainController::Instance()) m->RemoveTapAction();
}

void HideHintAndPass() {
    MainController* m = MainController::Instance();
    if (!m) return;
    // Each button is checked on its own, so a missing one does not keep the other on screen.
    if (m->animatorHintBtn) m->animatorHintBtn->gameObject()->SetActive(false);
    if (m->btnPass) m->btnPass->SetActive(false);
}

bool SetPlayContinue(std::function<void()> action) {
    MainController* m = MainController::Instance();
    if (!m) return false;
    // Cleared first, so a second call replaces the earlier action.
    m->actionPlayContinue.RemoveAllListeners();
    m->actionPlayContinue.AddListener(std::move(action));
    return true;
}

bool IsShowGuide() { return Prefs::IsShowGuide(); }
void SetIsShowGuide(bool value) { Prefs::SetIsShowGuide(value); }

}  // namespace level_shell
