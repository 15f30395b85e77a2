#include "shell/ShellDialogs.h"

#include "engine/core/Log.h"
#include "shell/MainController.h"
#include "shell/ShellHooks.h"

bool ShellDialogs::HasController() { return static_cast<bool>(ShellHooks::dialogShowDialog); }

void ShellDialogs::ShowDialog(int type, int option) {
    if (ShellHooks::dialogShowDialog) ShellHooks::dialogShowDialog(type, option);
}

bool ShellDialogs::IsDialogShowing() {
    if (ShellHooks::dialogIsDialogShowing && ShellHooks::dialogIsDialogShowing()) return true;
    MainController* main = MainController::Instance();
    return main && main->CollectionDialog();
}

void ShellDialogs::CloseCurrentDialog() {
    if (ShellHooks::dialogCloseCurrentDialog) ShellHooks::dialogCloseCurrentDialog();
}

bool ShellDialogs::HasNoInternetDialog() {
    return ShellHooks::dialogHasNoInternetDialog && ShellHooks::dialogHasNoInternetDialog();
}

engine::GameObject* ShellDialogs::Current() {
    return ShellHooks::dialogCurrent ? ShellHooks::dialogCurrent() : nullptr;
}

void ShellDialogs::Close(engine::GameObject* dialog) {
    if (ShellHooks::dialogClose) ShellHooks::dialogClose(dialog);
}

bool ShellDialogs::HasScreenFader() {
    return static_cast<bool>(ShellHooks::screenFaderHideLoading);
}

void ShellDialogs::HideLoading() {
    if (ShellHooks::screenFaderHideLoading) ShellHooks::screenFaderHideLoading();
}

void ShellDialogs::ShowToast(const std::string& message, float time) {
    if (ShellHooks::toastShowMessage)
        ShellHooks::toastShowMessage(message, time);
    else
        engine::Debug::Log("[Toast] " + message);
}

int ShellDialogs::CurrRatio() {
    return ShellHooks::resolutionCurrRatio ? ShellHooks::resolutionCurrRatio() : Ratio916;
}
