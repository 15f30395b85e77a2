/*
 * Judges a drag of the sea when the finger lifts. A press moves the shout text from the sea to
 * gamePr; the release asks CaculeDis and either gives the text back to the sea or closes input and
 * lets the text fall into a win. Others and GamePlay::Win are separate, handing a tap or an object
 * to the shared level endings.
 */
#include "levels/Level47/GamePlay.h"

#include "base/TweenControl.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"
#include "toolkit/MoveTrigger.h"

namespace Level47 {

void Ocean::Awake() { rect = dynamic_cast<engine::RectTransform*>(transform()); }

void Ocean::OnPointerDown(engine::PointerEventData&) {
    // The shout stays where it is while the sea moves.
    if (text && gamePr) text->SetParent(gamePr.get(), true);
}

void Ocean::OnPointerUp(engine::PointerEventData&) {
    if (!CaculeDis()) {
        if (text) text->SetParent(transform(), true);
        return;
    }
    level_end::BlockInput();
    // With the drag script gone and the image at alpha 0, the sea can neither move nor be seen,
    // while its object stays active.
    if (auto* drag = GetComponent<MoveTrigger>()) engine::Destroy(drag);
    if (auto* image = GetComponent<engine::Image>()) image->SetColor({1, 1, 1, 0});
    if (!text) return;
    // Read after the press changed the parent, so the drop is measured in gamePr's space when that
    // is set. The text ends at x 0 and 50 lower: y 120 becomes 70.
    const engine::Vector3 at = text->localPosition();
    TweenControl::GetInstance()->MoveLocal(
        text.get(), {0, at.y - 50, 0}, 0.5f,
        [] { level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0); },
        EaseType::Linear);
}

bool Ocean::CaculeDis() const {
    if (!scream) return false;
    // Both positions are local, so the sea and the scream must share one parent space. For a
    // scream 200 tall, an offset of (120, 160) measures exactly 200 and fails, while (150, 200)
    // measures 250 and passes.
    const engine::Vector3 d = transform()->localPosition() - scream->localPosition();
    return d.magnitude() > scream->sizeDelta().y;
}

void Ocean::Register(engine::TypeRegistry& r) {
    r.Add<Ocean>("Level47.Ocean")
        .Field("scream", &Ocean::scream)
        .Field("gamePr", &Ocean::gamePr)
        .Field("text", &Ocean::text);
}

void Others::OnPointerClick(engine::PointerEventData&) { level_end::Cross(transform()); }

void Others::Register(engine::TypeRegistry& r) { r.Add<Others>("Level47.Others"); }

void GamePlay::Win(engine::GameObject* obj) {
    level_end::Win(obj ? obj->transform() : nullptr, 0.25f);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level47.GamePlay").Method("Win", &GamePlay::Win);
}

}  // namespace Level47
