/*
 * Switches an image on whenever the dialog controller shows a dialog and off once its stack has
 * emptied. Awake finds the image and asks to hear of loaded scenes, Start subscribes to the
 * controller's two events, and OnDestroy takes those subscriptions back. A loaded scene also
 * switches the image off.
 */
#include "ui/DialogOverlay.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "ui/DialogController.h"

void DialogOverlay::Awake() {
    overlay = GetComponent<engine::Image>();
    engine::Debug::Log(name());
    engine::Ref<DialogOverlay> self(this);
    engine::World::Current().OnSceneLoaded(this, [self](engine::SceneInfo) {
        if (self && self->isActiveAndEnabled()) self->OnLevelFinishedLoading();
    });
}

void DialogOverlay::Start() {
    // The controller sets `instance` in its Awake, so the lookup waits for Start.
    DialogController* controller = DialogController::instance.get();
    if (!controller) {
        engine::Debug::LogWarning("DialogOverlay " + name() + " found no dialog controller");
        return;
    }
    engine::Ref<DialogOverlay> self(this);
    controller->onDialogsOpened.Add(this, "OnDialogOpened", [self] {
        if (self) self->OnDialogOpened();
    });
    controller->onDialogsClosed.Add(this, "OnDialogClosed", [self] {
        if (self) self->OnDialogClosed();
    });
}

void DialogOverlay::OnDestroy() {
    if (DialogController* controller = DialogController::instance.get()) {
        // Owner and name must match those given to Add in Start.
        controller->onDialogsOpened.Remove(this, "OnDialogOpened");
        controller->onDialogsClosed.Remove(this, "OnDialogClosed");
    }
}

void DialogOverlay::OnDialogOpened() {
    if (overlay) overlay->SetEnabled(true);
}

void DialogOverlay::OnDialogClosed() {
    if (overlay) overlay->SetEnabled(false);
}

void DialogOverlay::OnLevelFinishedLoading() { OnDialogClosed(); }

void DialogOverlay::Register(engine::TypeRegistry& r) {
    r.Add<DialogOverlay>("DialogOverlay")
        .Field("overlay", &DialogOverlay::overlay)
        .Method("OnDialogOpened", &DialogOverlay::OnDialogOpened)
        .Method("OnDialogClosed", &DialogOverlay::OnDialogClosed);
}
