/*
 * Pits a battery that only leads to failure against a switch that wins. Releasing the battery
 * slides it back to its recorded home and shows the losing state, unless the level is already won;
 * tapping the switch without dragging changes its picture and shows the win half a second later.
 */
#include "levels/Level38/GamePlay.h"

#include "base/TweenControl.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"

namespace Level38 {

void GamePlay::Start() {
    // Battery::OnPointerUp does nothing while the win flag is set, so a flag left over from before
    // would silence the battery.
    level_end::SetIsWin(false);
    TextsGamePlay::Start();
}

void GamePlay::Register(engine::TypeRegistry& r) {
    level_end::TextsGamePlay::AddWithTexts<GamePlay>(r, "Level38.GamePlay");
}

void Battery::Start() {
    engine::Ref<Battery> self(this);
    // Home is recorded 0.2 s after the start, not at once; until then _hasStart stays false and a
    // release skips the slide.
    TweenControl::GetInstance()->DelayCall(transform(), 0.2f, [self] {
        if (!self) return;
        self->_posStart = self->transform()->position();
        self->_hasStart = true;
    });
}

void Battery::OnPointerDown(engine::PointerEventData&) {}

void Battery::OnPointerUp(engine::PointerEventData& e) {
    if (level_end::IsWin()) return;
    // Before home is known there is nowhere to slide back to (the drag cannot move it yet).
    if (_hasStart)
        TweenControl::GetInstance()->Move(transform(), _posStart, 0.5f, nullptr, EaseType::Linear);
    level_end::ShowStateWithPosition(e.pointerCurrentRaycast.worldPosition, false, nullptr, 0,
                                     nullptr, 0);
}

void Battery::Register(engine::TypeRegistry& r) { r.Add<Battery>("Level38.Battery"); }

void Switch::OnPointerDown(engine::PointerEventData&) { isDrag = false; }

void Switch::OnDrag(engine::PointerEventData&) { isDrag = true; }

void Switch::TurnOn() {
    // OnPointerDown clears the flag and OnDrag sets it, so a press that turned into a drag does
    // not count as a tap.
    if (isDrag) return;
    level_end::BlockInput();
    if (auto* image = GetComponent<engine::Image>()) image->SetSprite(turnOn.get());
    engine::Ref<Switch> self(this);
    TweenControl::GetInstance()->DelayCall(transform(), 0.5f, [self] {
        // The level may have been left in the meantime: nothing is left to win.
        if (!self) return;
        level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
    });
}

void Switch::Register(engine::TypeRegistry& r) {
    r.Add<Switch>("Level38.Switch")
        .Field("turnOn", &Switch::turnOn)
        .Field("isDrag", &Switch::isDrag)
        .Method("TurnOn", &Switch::TurnOn);
}

}  // namespace Level38
