/*
 * Fits canvases, cameras and single interface rectangles to a tall or an ordinary screen, nearly
 * always once, from Start. Most of the scripts ask ResolutionFixed3D directly. FixMatchLevelText
 * asks the CanvasInit that woke last, which stores the answer as its scaler's match value and
 * reads it back from there. FixMatchCanvas has no Start and waits for its caller to pass the
 * answer in, while NativeSizeImage does not look at the screen class.
 */
#include "ui/ScreenFit.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "ui/ResolutionFixed3D.h"

namespace {

// Keeps x and replaces only y. A null rectangle is passed over, so callers can hand in an unset
// reference or a failed lookup.
void SetAnchoredY(engine::RectTransform* rect, float y) {
    if (!rect) return;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

}  // namespace

void CanvasInit::Awake() { Instance = this; }

void CanvasInit::Start() {
    if (!isInitial) UpdateCanvasMatch();
}

void CanvasInit::UpdateCanvasMatch() {
    // Raised before the checks, so an attempt that finds no ResolutionFixed3D or no scaler still
    // counts as done. Start and IsIphoneXScreen will not try again; a direct call to
    // UpdateCanvasMatch will.
    isInitial = true;
    if (!ResolutionFixed3D::instance) return;
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) {
        engine::Debug::LogWarning("CanvasInit: no canvas scaler on " + name());
        return;
    }
    // IsIphoneXScreen compares this value with 0 exactly, so the tall case has to stay at
    // precisely 0.
    scaler->matchWidthOrHeight = ResolutionFixed3D::IsTallScreen() ? 0.0f : 1.0f;
}

// The answer is the scaler's current match, so a 0 set by other code counts as tall too. Without a
// scaler it is false.
bool CanvasInit::IsIphoneXScreen() {
    if (!isInitial) UpdateCanvasMatch();
    auto* scaler = GetComponent<engine::CanvasScaler>();
    return scaler && scaler->matchWidthOrHeight == 0;
}

void CanvasInit::Register(engine::TypeRegistry& r) {
    r.Add<CanvasInit>("CanvasInit")
        .Field("isInitial", &CanvasInit::isInitial)
        .Method("UpdateCanvasMatch", &CanvasInit::UpdateCanvasMatch);
}

void CameraSize::Start() {
    if (auto* camera = GetComponent<engine::Camera>())
        camera->orthographicSize = ResolutionFixed3D::IsTallScreen() ? 7.0f : 5.8f;
}

void CameraSize::Register(engine::TypeRegistry& r) { r.Add<CameraSize>("CameraSize"); }

void FixMatchLevelText::Start() {
    // Instance is set in Awake and the call applies the match if needed, so it does not matter
    // which Start runs first.
    if (CanvasInit::Instance && CanvasInit::Instance->IsIphoneXScreen())
        SetAnchoredY(engine::RectOf(gameObject()), -120);
}

void FixMatchLevelText::Register(engine::TypeRegistry& r) {
    r.Add<FixMatchLevelText>("FixMatchLevelText");
}

void FixPosButtons::Start() { UpDateUI(ResolutionFixed3D::IsTallScreen()); }

void FixPosButtons::UpDateUI(bool isIPx) {
    if (isIPx) SetAnchoredY(engine::RectOf(gameObject()), 412);
}

void FixPosButtons::Register(engine::TypeRegistry& r) {
    r.Add<FixPosButtons>("FixPosButtons").Method("UpDateUI", &FixPosButtons::UpDateUI);
}

// False leaves the layout as it stands and does not undo an earlier true. The values are absolute,
// so repeating the call changes nothing more.
void FixMatchCanvas::UpDateUI(bool isIPx) {
    if (!isIPx) return;
    SetAnchoredY(rectBlockHeader.get(), -60);
    SetAnchoredY(blockBottomMain.get(), 160);
    if (engine::RectTransform* scroll = scrollviewRect.get()) {
        SetAnchoredY(scroll, -155);
        scroll->SetSizeDelta({scroll->sizeDelta().x, 1068});
    }
}

void FixMatchCanvas::Register(engine::TypeRegistry& r) {
    r.Add<FixMatchCanvas>("FixMatchCanvas")
        .Field("rectBlockHeader", &FixMatchCanvas::rectBlockHeader)
        .Field("blockBottomMain", &FixMatchCanvas::blockBottomMain)
        .Field("scrollviewRect", &FixMatchCanvas::scrollviewRect)
        .Method("UpDateUI", &FixMatchCanvas::UpDateUI);
}

void BtnWithScreen::Start() {
    if (!ResolutionFixed3D::IsTallScreen()) return;
    engine::Vector3 p = transform()->localPosition();
    // A relative move: with heg 30, a button at y 100 ends at 70.
    p.y -= static_cast<float>(heg);
    transform()->SetLocalPosition(p);
}

void BtnWithScreen::Register(engine::TypeRegistry& r) {
    r.Add<BtnWithScreen>("BtnWithScreen").Field("heg", &BtnWithScreen::heg);
}

void TitleForIpX::Start() {
    if (!ResolutionFixed3D::IsTallScreen()) return;
    if (auto* text = GetComponent<engine::Text>()) text->SetFontSize(50);
}

void TitleForIpX::Register(engine::TypeRegistry& r) { r.Add<TitleForIpX>("TitleForIpX"); }

void InitSizeRect::Start() {
    engine::RectTransform* rect = engine::RectOf(gameObject());
    if (!rect) return;
    // The two tests are independent, so both edges can move. The bottom edge rises by 50 for this
    // one ratio only.
    if (ResolutionFixed3D::instance &&
        ResolutionFixed3D::instance->currRatio == ResolutionFixed3D::Ratio::RatioIphoneX)
        rect->SetOffsetMin({rect->offsetMin().x, rect->offsetMin().y + 50});
    // With topMinus 40, a top offset of -10 becomes -50, which lowers the top edge.
    if (ResolutionFixed3D::IsTallScreen())
        rect->SetOffsetMax({rect->offsetMax().x, rect->offsetMax().y - topMinus});
}

void InitSizeRect::Register(engine::TypeRegistry& r) {
    r.Add<InitSizeRect>("InitSizeRect").Field("topMinus", &InitSizeRect::topMinus);
}

void NativeSizeImage::Start() {
    if (auto* image = GetComponent<engine::Image>()) image->SetNativeSize();
}

void NativeSizeImage::Register(engine::TypeRegistry& r) {
    r.Add<NativeSizeImage>("NativeSizeImage");
}
