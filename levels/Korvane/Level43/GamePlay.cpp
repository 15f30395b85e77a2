/*
 * Ends the level when the surface is finished: the surface and kinh go, the girl is drawn
 * unmasked, the man's picture is swapped and the win is called.
 */
#include "levels/Korvane/Level43/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/Korvane/KorvaneFrame.h"
#include "levels/LevelEnd.h"

namespace Korvane::Level43 {

void GamePlay::Start() { WireSurface(this, scratch.get(), &GamePlay::OnCompleteScratch); }

void GamePlay::OnCompleteScratch(Scratch* obj) {
    DestroySurface(obj);
    if (kinh) kinh->SetActive(false);
    Unmask(rendererGai.get());
    // Each half of the swap has its own check, so one unset picture does not keep the other from
    // changing.
    if (man_1) man_1->SetActive(false);
    if (man_2) man_2->SetActive(true);
    level_end::BlockInput();
    WinCall(0, 0.5f);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Korvane.Level43.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("kinh", &GamePlay::kinh)
        .Field("rendererGai", &GamePlay::rendererGai)
        .Field("man_1", &GamePlay::man_1)
        .Field("man_2", &GamePlay::man_2);
}

}  // namespace Korvane::Level43

void RegisterKorvane_Level43Types(engine::TypeRegistry& r) {
    Korvane::Level43::GamePlay::Register(r);
}
