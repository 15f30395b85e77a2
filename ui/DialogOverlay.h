#pragma once
// The dim layer behind the dialogs: on while at least one dialog is open.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

class DialogOverlay : public engine::Script {
public:
    // The full-screen image of its own object.
    engine::Ref<engine::Image> overlay;

    void OnDialogOpened();
    void OnDialogClosed();
    void OnLevelFinishedLoading();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
