/*
 * Turns a request for a dialog type into a live copy of its template, settles it with the dialog
 * on screen and keeps the open ones on a stack. A dialog's first showing pushes it and hooks its
 * opened and closed events. The closed event leads to OnOneDialogClosed, which pops the dialog and
 * either shows the one beneath or reports an empty stack. Both methods change `current` and
 * `dialogs`, and a close during a show runs them nested.
 */
#include "ui/DialogController.h"

#include <algorithm>
#include <string>

#include "base/Sound.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

void DialogController::Awake() {
    if (!instance) {
        instance = this;
        return;
    }
    if (instance.get() != this) engine::Destroy(this);
}

void DialogController::ShowDialog(DialogType type, DialogShow option) {
    // The copy is made before the option is looked at; a type without a usable template gives
    // null, which the other overload logs and drops.
    ShowDialog(GetDialog(type), option);
    Sound* sound = Sound::instance.get();
    if (sound && sound->ui_slider_show) sound->Play(sound->ui_slider_show.get());
}

Dialog* DialogController::GetDialog(DialogType type) {
    // A negative type wraps to a huge index, so the one comparison below turns it away together
    // with values past the end.
    const auto index = static_cast<size_t>(type);
    engine::GameObject* original = index < baseDialogs.size() ? baseDialogs[index].get() : nullptr;
    if (!original) {
        const std::string path = DialogTemplatePath(type);
        if (!path.empty()) original = engine::Resources::Load(path);
    }
    if (!original) return nullptr;
    // Checked on the template, before copying, so a failure leaves no stray object in the scene.
    if (!original->GetComponent<Dialog>()) {
        engine::Debug::LogError("Dialog template " + original->name + " has no Dialog");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(original);
    if (!copy) return nullptr;
    copy->transform()->SetPosition(transform()->position());
    copy->transform()->SetRotation(transform()->rotation());
    auto* dialog = copy->GetComponent<Dialog>();
    dialog->dialogType = type;
    return dialog;
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
    if (!engine::IsAlive(dialog)) {
        engine::Debug::LogError("ShowDialog null");
        return;
    }
    // A destroyed entry left in would raise the sorting order taken from the stack's size below.
    DropDeadDialogs();
    // Showing the current dialog again must not close or hide it first.
    if (Dialog* open = current.get(); open && open != dialog) {
        switch (option) {
            case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
                // The refused dialog is destroyed with its object, even when the caller made it,
                // so the caller must not use it afterwards.
                engine::Destroy(dialog->gameObject());
                return;
            case DialogShow::REPLACE_CURRENT:
                // Its closed event pops it and shows the one beneath again before we go on.
                open->Close();
                break;
            case DialogShow::STACK:
                open->Hide();
                break;
            case DialogShow::SHOW_PREVIOUS:
            case DialogShow::OVER_CURRENT:
                break;
        }
    }
    current = dialog;
    // Only a dialog already on the stack is shown again without a push: one that is not would
    // never be popped and would hold the screen for ever.
    if (!OnStack(dialog)) {
        engine::Ref<DialogController> self(this);
        dialog->onDialogOpened.Add(this, "OnOneDialogOpened", [self](Dialog* d) {
            if (self) self->OnOneDialogOpened(d);
        });
        dialog->onDialogClosed.Add(this, "OnOneDialogClosed", [self](Dialog* d) {
            if (self) self->OnOneDialogClosed(d);
        });
        dialogs.emplace_back(dialog);
    }
    // Counted after the push: with two dialogs stacked, a third gets order 2. If it replaced the
    // second, that one was popped first and the new one gets 1.
    dialog->InitCanvas(static_cast<int>(dialogs.size()) - 1);
    dialog->Show();
    onDialogsOpened.Invoke(this, "onDialogsOpened");
}

void DialogController::ShowDialogOfType(int type) {
    ShowDialog(static_cast<DialogType>(type), DialogShow::REPLACE_CURRENT);
}

void DialogController::CloseCurrentDialog() {
    if (current) current->Close();
}

// Looks at the current dialog alone; one of this type lower in the stack stays open.
void DialogController::CloseDialog(DialogType type) {
    if (current && current->dialogType == type) current->Close();
}

bool DialogController::IsDialogShowing() const {
    if (current) return true;
    return CollectionDialogOpen();
}

bool DialogController::IsDialogShowing(DialogType type) const {
    return current && current->dialogType == type;
}

Dialog* DialogController::GetNoInternetDialog() const {
    return IsDialogShowing(DialogType::NoInternetDialog) ? current.get() : nullptr;
}

void DialogController::CleanUpDialog() { dialogs.clear(); }

void DialogController::OnOneDialogOpened(Dialog* /*dialog*/) {
    if (onPanelOpened) onPanelOpened->NotifyAll();
    engine::Debug::Log("OnOneDialogOpened");
}

void DialogController::OnOneDialogClosed(Dialog* dialog) {
    if (onPanelClosed) onPanelClosed->NotifyAll();
    const bool wasCurrent = current.Raw() == dialog;
    // A closing dialog is on its way to being destroyed, so it never comes back on screen.
    std::erase_if(dialogs, [&](const engine::Ref<Dialog>& d) { return d.Raw() == dialog; });
    if (!wasCurrent) return;
    // Cleared first, so that ShowDialog below finds no open dialog to settle with and listeners of
    // onDialogsClosed see no current one.
    current = nullptr;
    DropDeadDialogs();
    if (dialogs.empty()) {
        onDialogsClosed.Invoke(this, "onDialogsClosed");
        return;
    }
    // With A and B stacked, closing B brings A here; A is still on the stack, so it is not hooked
    // or pushed twice and gets order 0.
    ShowDialog(dialogs.back().get(), DialogShow::SHOW_PREVIOUS);
}

void DialogController::DropDeadDialogs() {
    std::erase_if(dialogs, [](const engine::Ref<Dialog>& d) { return !d; });
}

bool DialogController::OnStack(const Dialog* dialog) const {
    return std::any_of(dialogs.begin(), dialogs.end(),
                       [&](const engine::Ref<Dialog>& d) { return d.get() == dialog; });
}

void DialogController::Register(engine::TypeRegistry& r) {
    // The panel channels are set from code until files can name shared data objects.
    r.Add<DialogController>("DialogController")
        .Field("baseDialogs", &DialogController::baseDialogs)
        .Method("ShowDialog", &DialogController::ShowDialogOfType)
        .Method("CloseCurrentDialog", &DialogController::CloseCurrentDialog)
        .Method("CleanUpDialog", &DialogController::CleanUpDialog);
}
