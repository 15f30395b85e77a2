/*
 * Fits a panel to the usable part of the screen by turning that area into anchors. Refresh runs on
 * waking and on every update, but writes to the rectangle only when the area has changed.
 * SafeAreaUI sets the shared `Sim` once at its start, and the fitters pick the change up at their
 * next update through CurrentArea.
 */
#include "ui/SafeArea.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiObject.h"
#include "ui/ResolutionFixed3D.h"

engine::Rect SafeArea::CurrentArea() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (Sim == SimDevice::NotchedTall) {
        // A notch across the top and a gesture bar at the bottom of a tall phone.
        const float top = h * 0.054f, bottom = h * 0.042f;
        // The rectangle starts at its lower edge: for a height of 2000 the bar takes 84 and the
        // notch 108, leaving 1808 from y = 84.
        return {0, bottom, w, h - top - bottom};
    }
    return engine::Screen::safeArea();
}

void SafeArea::Refresh() {
    engine::RectTransform* rect = engine::RectOf(gameObject());
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Leaves before anything is recorded, so the next update tries again; it also keeps zero out
    // of the divisions below.
    if (!rect || w <= 0 || h <= 0) return;
    const engine::Rect area = CurrentArea();
    if (_hasApplied && area.x == _applied.x && area.y == _applied.y &&
        area.width == _applied.width && area.height == _applied.height)
        return;
    _applied = area;
    _hasApplied = true;
    // Pixels become fractions of the screen: the 2000-pixel example gives 0.042 to 0.946 in
    // height. Zero offsets then put the edges exactly on the anchors.
    rect->SetAnchors({area.x / w, area.y / h},
                     {(area.x + area.width) / w, (area.y + area.height) / h});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

void SafeArea::Register(engine::TypeRegistry& r) {
    r.Enum<SimDevice>("SafeArea::SimDevice", {{"None", 0}, {"NotchedTall", 1}});
    r.Add<SafeArea>("SafeArea");
}

void SafeAreaUI::Start() {
    if (!ResolutionFixed3D::instance) return;
    const ResolutionFixed3D::Ratio ratio = ResolutionFixed3D::instance->currRatio;
    engine::Debug::Log(std::string("SafeAreaUI ") + ResolutionFixed3D::RatioName(ratio));
    if (ratio == ResolutionFixed3D::Ratio::RatioIphoneX)
        SafeArea::Sim = SafeArea::SimDevice::NotchedTall;
    else if (ratio == ResolutionFixed3D::Ratio::RatioOthers)
        SafeArea::Sim = SafeArea::SimDevice::None;
    else
        return;
    // Reached only for the two tall classes. A `device` of 1 forces the notch on a RatioOthers
    // screen too, while 0 cannot be used to ask for None.
    if (device != 0) SafeArea::Sim = static_cast<SafeArea::SimDevice>(device);
}

void SafeAreaUI::Register(engine::TypeRegistry& r) {
    r.Add<SafeAreaUI>("SafeAreaUI").Field("device", &SafeAreaUI::device);
}
