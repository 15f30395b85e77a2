/*
 * Ends the level when the surface is finished: the surface goes, the animator is switched on,
 * input is blocked and the win is called.
 */
#include "levels/Korvane/Level52/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/Korvane/KorvaneFrame.h"
#include "levels/LevelEnd.h"

namespace Korvane::Level52 {

void GamePlay::Start() { WireSurface(this, scratch.get(), &GamePlay::OnCompleteScratch); }

void GamePlay::OnCompleteScratch(Scratch* obj) {
    DestroySurface(obj);
    if (animator) animator->SetEnabled(true);
    level_end::BlockInput();
    WinGame();
}

// Registered by name too; a caller using that name skips the surface removal and the animation
// start.
void GamePlay::WinGame() { WinCall(0, 0.5f); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Korvane.Level52.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("animator", &GamePlay::animator)
        .Method("WinGame", &GamePlay::WinGame);
}

}  // namespace Korvane::Level52

void RegisterKorvane_Level52Types(engine::TypeRegistry& r) {
    Korvane::Level52::GamePlay::Register(r);
}
