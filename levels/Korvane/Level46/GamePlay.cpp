/*
 * Ends the level when the surface is finished: the surface goes, input is blocked, objHinh1 is
 * hidden and the win is called through WinGame.
 */
#include "levels/Korvane/Level46/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/Korvane/KorvaneFrame.h"
#include "levels/LevelEnd.h"

namespace Korvane::Level46 {

void GamePlay::Start() { WireSurface(this, scratch.get(), &GamePlay::OnCompleteScratch); }

void GamePlay::OnCompleteScratch(Scratch* obj) {
    DestroySurface(obj);
    level_end::BlockInput();
    // Hidden before the win call, so the view is already clear when the win begins.
    if (objHinh1) objHinh1->SetActive(false);
    WinGame();
}

void GamePlay::WinGame() { WinCall(0, 0.5f); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Korvane.Level46.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("objHinh1", &GamePlay::objHinh1)
        .Method("WinGame", &GamePlay::WinGame);
}

}  // namespace Korvane::Level46

void RegisterKorvane_Level46Types(engine::TypeRegistry& r) {
    Korvane::Level46::GamePlay::Register(r);
}
