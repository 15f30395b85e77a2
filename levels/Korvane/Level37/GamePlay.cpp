/*
 * Ends the level when the surface is finished: the surface goes, input is blocked, the win is
 * called and the animator is switched on.
 */
#include "levels/Korvane/Level37/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/Korvane/KorvaneFrame.h"
#include "levels/LevelEnd.h"

namespace Korvane::Level37 {

void GamePlay::Start() { WireSurface(this, scratch.get(), &GamePlay::OnCompleteScratch); }

void GamePlay::OnCompleteScratch(Scratch* obj) {
    DestroySurface(obj);
    level_end::BlockInput();
    WinGame();
    // The tank's animation waits, disabled, for the clear glass.
    if (animator) animator->SetEnabled(true);
}

// Also registered by name, so a caller coming through the registry gets the win call alone,
// without the input block.
void GamePlay::WinGame() { WinCall(0, 0.5f); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Korvane.Level37.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("animator", &GamePlay::animator)
        .Method("WinGame", &GamePlay::WinGame);
}

}  // namespace Korvane::Level37

void RegisterKorvane_Level37Types(engine::TypeRegistry& r) {
    Korvane::Level37::GamePlay::Register(r);
}
