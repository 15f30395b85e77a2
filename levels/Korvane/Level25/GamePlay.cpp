/*
 * Ends the level once the dragged tool has finished the scratch surface: input is blocked, the
 * door and the surface go, and the win is called.
 */
#include "levels/Korvane/Level25/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/Korvane/KorvaneFrame.h"
#include "levels/LevelEnd.h"

namespace Korvane::Level25 {

void GamePlay::Start() {
    WireTool(this, scratchObj.get(), dragObject.get(), &GamePlay::OnCompleteScratch);
}

void GamePlay::OnCompleteScratch(Scratch* obj) {
    level_end::BlockInput();
    // The door is optional: with none set, the surface still goes and the win still follows.
    if (door) door->SetActive(false);
    DestroySurface(obj);
    WinCall(0, 0.5f);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Korvane.Level25.GamePlay")
        .Field("scratchObj", &GamePlay::scratchObj)
        .Field("dragObject", &GamePlay::dragObject)
        .Field("door", &GamePlay::door);
}

}  // namespace Korvane::Level25

void RegisterKorvane_Level25Types(engine::TypeRegistry& r) {
    Korvane::Level25::GamePlay::Register(r);
}
