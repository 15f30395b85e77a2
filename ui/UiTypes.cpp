#include "ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "ui/Dialog.h"
#include "ui/DialogController.h"
#include "ui/DialogOverlay.h"
#include "ui/DoubleRewardController.h"
#include "ui/GrantDialogs.h"
#include "ui/ResolutionFixed3D.h"
#include "ui/SafeArea.h"
#include "ui/ScreenFader.h"
#include "ui/ScreenFit.h"
#include "ui/Toast.h"

void RegisterUiTypes(engine::TypeRegistry& r) {
    // The dialog framework.
    Dialog::Register(r);
    DialogController::Register(r);
    DialogOverlay::Register(r);
    DoubleRewardController::Register(r);
    // Screen fitting.
    ResolutionFixed3D::Register(r);
    CanvasInit::Register(r);
    CameraSize::Register(r);
    FixMatchLevelText::Register(r);
    FixPosButtons::Register(r);
    FixMatchCanvas::Register(r);
    BtnWithScreen::Register(r);
    TitleForIpX::Register(r);
    InitSizeRect::Register(r);
    NativeSizeImage::Register(r);
    SafeArea::Register(r);
    SafeAreaUI::Register(r);
    // Loading fader and toasts.
    ScreenFader::Register(r);
    Toast::Register(r);
    // The dialogs that the ad grants pay into, as far as the grants reach them.
    RegisterGrantDialogTypes(r);
}
