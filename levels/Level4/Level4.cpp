#include "levels/Level4/Level4.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"
#include "levels/LevelRegistrations.h"
#include "shell/GameManager.h"
#include "shell/LevelCommon.h"

namespace Level4 {

void GamePlay::CheckIfWin(engine::GameObject* pressed) {
    if (isWin || !pressed) return;
    if (!pressed->CompareTag("ObjWiner")) return;
    isWin = true;
    ShowWinPanel(pressed, engine::EventTrigger::current());
}

void GamePlay::ShowWinPanel(engine::GameObject* obj, const engine::PointerEventData* eventData) {
    if (auto* image = obj->GetComponent<engine::Image>()) image->SetColor({1, 0, 0, 1});
    // The tick goes where the finger is; called from code, the object itself.
    engine::Vector3 at = eventData && eventData->pointerCurrentRaycast.isValid()
                             ? eventData->pointerCurrentRaycast.worldPosition
                             : obj->transform()->position();
    if (auto* common = LevelCommon::levelCommon.get())
        common->ShowStateWithPosition(at, true, nullptr, 0.5f, level_end::WinNow, 0);
}

}  // namespace Level4

void RegisterLevel4Types(engine::TypeRegistry& r) {
    r.Add<Level4::GamePlay>("Level4.GamePlay")
        .Field("isWin", &Level4::GamePlay::isWin)
        .Method("CheckIfWin", &Level4::GamePlay::CheckIfWin);
}
