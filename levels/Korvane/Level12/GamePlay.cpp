/*
 * Waits for one surface to be rubbed clear, then changes the picture to its finished state and
 * starts the win. Start only does the wiring; the completion handler makes the whole change in a
 * single call, testing the single references it uses so a level with some left empty still ends.
 */
#include "levels/Korvane/Level12/GamePlay.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "levels/Korvane/KorvaneFrame.h"
#include "levels/LevelEnd.h"

namespace Korvane::Level12 {

void GamePlay::Start() {
    WireTool(this, scratchObj.get(), dragObject.get(), &GamePlay::OnCompleteScratch);
}

void GamePlay::OnCompleteScratch(Scratch* obj) {
    // Blocked before anything else, so the player cannot go on dragging while the win plays.
    level_end::BlockInput();
    WinCall(0, 0.5f);
    // The surface has done its work here, so nothing below uses obj again.
    DestroySurface(obj);
    if (objAo) engine::Destroy(objAo.get());
    SetAllActive(objGirl2, false);
    SetAllActive(objGirl3, true);
    if (objNam1) objNam1->SetActive(false);
    if (objNam2) objNam2->SetActive(true);
    // No red heart given: the white one stays rather than the heart going blank.
    if (rendererTimDo && spriteTimDo) rendererTimDo->sprite = spriteTimDo;
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Korvane.Level12.GamePlay")
        .Field("objGirl2", &GamePlay::objGirl2)
        .Field("objGirl3", &GamePlay::objGirl3)
        .Field("objAo", &GamePlay::objAo)
        .Field("dragObject", &GamePlay::dragObject)
        .Field("scratchObj", &GamePlay::scratchObj)
        .Field("objNam1", &GamePlay::objNam1)
        .Field("objNam2", &GamePlay::objNam2)
        .Field("rendererTimDo", &GamePlay::rendererTimDo)
        .Field("spriteTimDo", &GamePlay::spriteTimDo);
}

}  // namespace Korvane::Level12

void RegisterKorvane_Level12Types(engine::TypeRegistry& r) {
    Korvane::Level12::GamePlay::Register(r);
}
