#pragma once
// The scene's one dialog controller: makes dialogs from their templates, decides what happens
// to the dialog on screen when another is asked for, keeps the open ones on a stack and tells
// the dim overlay when the first opens and the last closes.

#include <functional>
#include <vector>

#include "base/GameEvent.h"
#include "base/Listener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "ui/Dialog.h"
#include "ui/OwnedCallbacks.h"

namespace engine {
class TypeRegistry;
}

// The play scene's picture-collection screen, which touch handlers treat as an open dialog.
struct CollectionScreenListener {
    virtual bool IsCollectionDialogOpen() const = 0;

protected:
    ~CollectionScreenListener() = default;
};

class DialogController : public engine::Script {
public:
    // The controller of the current scene: the first to wake keeps it.
    static inline engine::Ref<DialogController> instance;
    // The play-scene controller sets itself here when it wakes and clears itself when it goes.
    static inline ListenerSlot<CollectionScreenListener> collectionScreen;
    // The collection screen is open (false while no play scene serves it).
    static bool CollectionDialogOpen() {
        const CollectionScreenListener* screen = collectionScreen.get();
        return screen && screen->IsCollectionDialogOpen();
    }

    // The dialog most recently shown.
    engine::Ref<Dialog> current;
    // Templates by DialogType value; an empty slot is made from DialogTemplatePath(type).
    std::vector<engine::Ref<engine::GameObject>> baseDialogs;
    // After every dialog is shown, also one shown again.
    OwnedCallbacks<> onDialogsOpened;
    // When the last dialog of the stack has closed.
    OwnedCallbacks<> onDialogsClosed;
    // The open dialogs, the current one last.
    std::vector<engine::Ref<Dialog>> dialogs;
    engine::Ref<GameEvent> onPanelOpened;
    engine::Ref<GameEvent> onPanelClosed;

    void ShowDialog(DialogType type, DialogShow option);
    // A new copy of the type's template at the controller's place (asleep while the template
    // is saved inactive); null when the type has no usable template.
    Dialog* GetDialog(DialogType type);
    void ShowDialog(Dialog* dialog, DialogShow option);
    // For scene buttons, which can pass one whole number: the type, replacing the current one.
    void ShowDialogOfType(int type);
    void CloseCurrentDialog();
    void CloseDialog(DialogType type);
    bool IsDialogShowing() const;
    bool IsDialogShowing(DialogType type) const;
    Dialog* GetNoInternetDialog() const;
    // Forgets every dialog without closing any.
    void CleanUpDialog();
    void OnOneDialogOpened(Dialog* dialog);
    void OnOneDialogClosed(Dialog* dialog);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;

private:
    // Drops dialogs that were destroyed without closing.
    void DropDeadDialogs();
    bool OnStack(const Dialog* dialog) const;
};
