/*
 * Each call looks up the live DialogController, MainController, ScreenFader or ResolutionFixed3D
 * again and forwards to it, keeping no pointer between calls, so a scene change leaves nothing
 * stale here. Toasts alone go straight to CUtils.
 */
#include "shell/ShellDialogs.h"

#include "base/CUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "shell/MainController.h"
#include "ui/DialogController.h"
#include "ui/ResolutionFixed3D.h"
#include "ui/ScreenFader.h"

bool ShellDialogs::HasController() { return static_cast<bool>(DialogController::instance); }

// Both numbers are cast unchecked, so the header's constants have to match the enums:
// NoInternetDialog arrives as DialogType 13.
void ShellDialogs::ShowDialog(int type, int option) {
    if (DialogController* dc = DialogController::instance.get())
        dc->ShowDialog(static_cast<DialogType>(type), static_cast<DialogShow>(option));
}

bool ShellDialogs::IsDialogShowing() {
    DialogController* dc = DialogController::instance.get();
    if (dc && dc->current) return true;
    // The collection screen belongs to MainController, so this can answer true while Current()
    // returns null.
    MainController* main = MainController::Instance();
    return main && main->CollectionDialog();
}

void ShellDialogs::CloseCurrentDialog() {
    if (DialogController* dc = DialogController::instance.get()) dc->CloseCurrentDialog();
}

bool ShellDialogs::HasNoInternetDialog() {
    DialogController* dc = DialogController::instance.get();
    return dc && dc->GetNoInternetDialog();
}

engine::GameObject* ShellDialogs::Current() {
    DialogController* dc = DialogController::instance.get();
    Dialog* dialog = dc ? dc->current.get() : nullptr;
    return dialog ? dialog->gameObject() : nullptr;
}

// Closes the dialog it is given, which need not be the current one; a destroyed object, or one
// without a Dialog component, is left alone.
void ShellDialogs::Close(engine::GameObject* dialog) {
    if (!DialogController::instance || !engine::IsAlive(dialog)) return;
    if (Dialog* d = dialog->GetComponent<Dialog>()) d->Close();
}

bool ShellDialogs::HasScreenFader() { return static_cast<bool>(ScreenFader::instance); }

void ShellDialogs::HideLoading() {
    if (ScreenFader* fader = ScreenFader::instance.get()) fader->HideLoading();
}

void ShellDialogs::ShowToast(const std::string& message, float time) {
    CUtils::ShowToast(message, time);
}

// Callers compare the result with the header's Ratio constants, so the enum's order matters.
int ShellDialogs::CurrRatio() {
    ResolutionFixed3D* resolution = ResolutionFixed3D::instance.get();
    return static_cast<int>(resolution ? resolution->currRatio
                                       : ResolutionFixed3D::Ratio::Ratio916);
}
