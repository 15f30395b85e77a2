/*
 * Ends the level once the dragged tool has finished the surface: input is blocked, the mask is
 * switched on, the curtain and the surface go, and the win is called.
 */
#include "levels/Korvane/Level65/GamePlay.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "levels/Korvane/KorvaneFrame.h"
#include "levels/LevelEnd.h"

namespace Korvane::Level65 {

void GamePlay::Start() {
    WireTool(this, scratchObj.get(), dragObject.get(), &GamePlay::OnCompleteScratch);
}

void GamePlay::OnCompleteScratch(Scratch* obj) {
    level_end::BlockInput();
    if (spriteMask) spriteMask->SetEnabled(true);
    // remcua refers to a Transform, which has no active state to switch here, so the curtain is
    // hidden through its game object.
    if (remcua) remcua->gameObject()->SetActive(false);
    DestroySurface(obj);
    WinCall(0, 0.5f);
}

void GamePlay::WinGame() { WinCall(0, 0.5f); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Korvane.Level65.GamePlay")
        .Field("dragObject", &GamePlay::dragObject)
        .Field("scratchObj", &GamePlay::scratchObj)
        .Field("spriteMask", &GamePlay::spriteMask)
        .Field("remcua", &GamePlay::remcua)
        .Method("WinGame", &GamePlay::WinGame);
}

}  // namespace Korvane::Level65

void RegisterKorvane_Level65Types(engine::TypeRegistry& r) {
    Korvane::Level65::GamePlay::Register(r);
}
