/*
 * Ends the level when the surface is finished: the surface goes, then bg1 is hidden and the win
 * requested.
 */
#include "levels/Korvane/Level42/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/Korvane/KorvaneFrame.h"

namespace Korvane::Level42 {

void GamePlay::Start() { WireSurface(this, scratch.get(), &GamePlay::OnCompleteScratch); }

void GamePlay::OnCompleteScratch(Scratch* obj) {
    DestroySurface(obj);
    // bg1 may be unset; the win is requested either way.
    if (bg1) bg1->SetActive(false);
    GuardedWin(0, 0.5f);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Korvane.Level42.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("bg1", &GamePlay::bg1);
}

}  // namespace Korvane::Level42

void RegisterKorvane_Level42Types(engine::TypeRegistry& r) {
    Korvane::Level42::GamePlay::Register(r);
}
