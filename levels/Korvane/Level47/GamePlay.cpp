/*
 * Ends the level when the surface is finished: the surface goes, then scum is hidden and the win
 * requested.
 */
#include "levels/Korvane/Level47/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/Korvane/KorvaneFrame.h"

namespace Korvane::Level47 {

void GamePlay::Start() { WireSurface(this, scratch.get(), &GamePlay::OnCompleteScratch); }

void GamePlay::OnCompleteScratch(Scratch* obj) {
    DestroySurface(obj);
    // scum may be unset; the win is requested either way.
    if (scum) scum->SetActive(false);
    GuardedWin(0, 0.5f);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Korvane.Level47.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("scum", &GamePlay::scum);
}

}  // namespace Korvane::Level47

void RegisterKorvane_Level47Types(engine::TypeRegistry& r) {
    Korvane::Level47::GamePlay::Register(r);
}
