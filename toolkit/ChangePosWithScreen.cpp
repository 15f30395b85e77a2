/*
 * Places an object by the screen class that ResolutionFixed3D holds. Three scripts read that class
 * once, in Start, through one shared helper, so the fitter must have set it by then and a later
 * change is not followed. Two of them have a position for RatioIphoneX and one for RatioOthers and
 * leave the object alone in other classes, while MoveHand acts only in those other classes.
 */
#include "toolkit/ChangePosWithScreen.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "ui/ResolutionFixed3D.h"

namespace {

using Ratio = ResolutionFixed3D::Ratio;

// The screen class, or none (logged) without the fitter in the scene.
bool ScreenClass(const engine::Component* who, Ratio& ratio) {
    // On false the ratio is left unset, so a caller must return before reading it.
    if (!ResolutionFixed3D::instance) {
        engine::Debug::LogWarning(who->name() + ": no ResolutionFixed3D for the screen class");
        return false;
    }
    ratio = ResolutionFixed3D::instance->currRatio;
    return true;
}

}  // namespace

void ChangePosWithScreen::Start() {
    Ratio ratio;
    // An anchored position needs a RectTransform; on a plain transform the script does nothing.
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect || !ScreenClass(this, ratio)) return;
    if (ratio == Ratio::RatioIphoneX) rect->SetAnchoredPosition(posIPX);
    if (ratio == Ratio::RatioOthers) rect->SetAnchoredPosition(posOther);
}

void ChangePosWithScreen::Register(engine::TypeRegistry& r) {
    r.Add<ChangePosWithScreen>("ChangePosWithScreen")
        .Field("posIPX", &ChangePosWithScreen::posIPX)
        .Field("posOther", &ChangePosWithScreen::posOther);
}

void ChangePosWithScreenTransform::Start() {
    Ratio ratio;
    if (!ScreenClass(this, ratio)) return;
    if (ratio == Ratio::RatioIphoneX) transform()->SetPosition(posIPX);
    if (ratio == Ratio::RatioOthers) transform()->SetPosition(posOther);
}

void ChangePosWithScreenTransform::Register(engine::TypeRegistry& r) {
    r.Add<ChangePosWithScreenTransform>("ChangePosWithScreenTransform")
        .Field("posIPX", &ChangePosWithScreenTransform::posIPX)
        .Field("posOther", &ChangePosWithScreenTransform::posOther);
}

void MoveHand::Start() {
    Ratio ratio;
    if (!ScreenClass(this, ratio)) return;
    if (ratio == Ratio::RatioIphoneX || ratio == Ratio::RatioOthers) return;
    engine::Vector3 p = transform()->localPosition();
    // The shift is in local space: a y of 100 becomes 150.
    p.y += 50;
    transform()->SetLocalPosition(p);
}

void MoveHand::Register(engine::TypeRegistry& r) { r.Add<MoveHand>("MoveHand"); }
