/*
 * Gathers the registration of the ui layer's types into one call. RegisterUiTypes hands the same
 * registry to each type's static Register, and to one free function for the grant dialogs, in the
 * order written. It keeps no state of its own; what is registered goes into the registry the
 * caller passes in.
 */
#include "ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "ui/AnimImage.h"
#include "ui/ButtonImageChange.h"
#include "ui/CommingSoonAnim.h"
#include "ui/Dialog.h"
#include "ui/DialogController.h"
#include "ui/DialogControllerNew.h"
#include "ui/DialogOverlay.h"
#include "ui/DoubleRewardController.h"
#include "ui/EffectScene.h"
#include "ui/GrantDialogs.h"
#include "ui/MouseClickAnimation.h"
#include "ui/MyButton.h"
#include "ui/OnOffBtn.h"
#include "ui/ResolutionFixed3D.h"
#include "ui/SafeArea.h"
#include "ui/ScaleAnims.h"
#include "ui/ScreenFader.h"
#include "ui/ScreenFit.h"
#include "ui/ShowHidePanel.h"
#include "ui/SnapScrollRect.h"
#include "ui/TestSpawners.h"
#include "ui/Toast.h"
#include "ui/XVKey.h"

// The registry is only borrowed by reference. A new ui type needs its header included above and
// its own line here, since nothing in this function discovers types by itself.
void RegisterUiTypes(engine::TypeRegistry& r) {
    // The dialog framework.
    Dialog::Register(r);
    DialogController::Register(r);
    DialogOverlay::Register(r);
    DoubleRewardController::Register(r);
    DialogControllerNew::Register(r);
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
    // Also registers the method names that Toast passes to Invoke for its timed hiding.
    Toast::Register(r);
    // The dialogs that the ad grants pay into, as far as the grants reach them.
    RegisterGrantDialogTypes(r);
    // Widgets.
    SnapScrollRectDictionary::Register(r);
    ShowHidePanel::Register(r);
    MyButton::Register(r);
    TButton::Register(r);
    OnOffBtn::Register(r);
    ButtonImageChange::Register(r);
    // Interface animations.
    AnimImage::Register(r);
    AnimImg2::Register(r);
    CommingSoonAnim::Register(r);
    ScaleAnimNoLoop::Register(r);
    ScaleUpAndDown::Register(r);
    MouseClickAnimation::Register(r);
    // Adds the type name alone, with no fields or methods.
    XVKey::Register(r);
    EffectScene::Register(r);
    EffectSpawner::Register(r);
    // Goes in through Record rather than Add, because it is a plain class and does not derive from
    // Script.
    XAndYIconSpawner::Register(r);
}
