/*
 * Decides a tap by the pressed object's tag: CheckIfWin filters, then ShowWinPanel marks the
 * object and starts the winning tick. The isWin flag lets one right tap through.
 */
#include "levels/TaggedPickGamePlay.h"

#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"

namespace level_end {

void TaggedPickGamePlay::CheckIfWin(engine::GameObject* pressed) {
    if (isWin || !pressed) return;
    // A wrong object leaves isWin false, so the player can go on trying.
    if (!pressed->CompareTag("ObjWiner")) return;
    // Set before the panel, so a second tap on the winner is turned away.
    isWin = true;
    ShowWinPanel(pressed, engine::EventTrigger::current());
}

void TaggedPickGamePlay::ShowWinPanel(engine::GameObject* obj,
                                      const engine::PointerEventData* eventData) {
    // Without an Image nothing turns red, but the win still goes ahead.
    if (auto* image = obj->GetComponent<engine::Image>()) image->SetColor({1, 0, 0, 1});
    // The tick goes where the finger is; called from code, the object itself.
    engine::Vector3 at = eventData && eventData->pointerCurrentRaycast.isValid()
                             ? eventData->pointerCurrentRaycast.worldPosition
                             : obj->transform()->position();
    ShowStateWithPosition(at, true, nullptr, 0.5f, WinNow, 0);
}

}  // namespace level_end
