/*
 * Ends the level when the surface is finished: the girl's animation is triggered, the surface and
 * the dirt go, and the win is requested.
 */
#include "levels/Korvane/Level35/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/Korvane/KorvaneFrame.h"

namespace Korvane::Level35 {

void GamePlay::Start() { WireSurface(this, scratch.get(), &GamePlay::OnCompleteScratch); }

void GamePlay::OnCompleteScratch(Scratch* obj) {
    // The trigger is found by name, so the animator has to define one spelled exactly like this.
    if (grilAnim) grilAnim->SetTrigger("win");
    DestroySurface(obj);
    if (scum) scum->SetActive(false);
    GuardedWin(0, 0.5f);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Korvane.Level35.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("grilAnim", &GamePlay::grilAnim)
        .Field("scum", &GamePlay::scum);
}

}  // namespace Korvane::Level35

void RegisterKorvane_Level35Types(engine::TypeRegistry& r) {
    Korvane::Level35::GamePlay::Register(r);
}
