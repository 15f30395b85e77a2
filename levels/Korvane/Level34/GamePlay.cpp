/*
 * Hides the heart effect at the start, then, when the scratch surface is finished, swaps the
 * pictures, draws the man unmasked, calls the win and brings the hearts in.
 */
#include "levels/Korvane/Level34/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/Korvane/KorvaneFrame.h"
#include "levels/LevelEnd.h"

namespace Korvane::Level34 {

void GamePlay::Start() {
    // Switched off here so that the effect stays hidden until the ending, whatever state the level
    // object gave it.
    SetActive(effectHeart, false);
    WireSurface(this, scratch.get(), &GamePlay::OnCompleteScratch);
}

void GamePlay::OnCompleteScratch(Scratch* obj) {
    SetActive(obj_girl_1, false);
    SetActive(obj_girl_2, false);
    SetActive(obj_girl_3, true);
    SetActive(obj_chart_hide, false);
    Unmask(renderer_man.get());
    // The surface goes only after the pictures under it have changed; obj is not used past this
    // call.
    DestroySurface(obj);
    level_end::BlockInput();
    WinCall(0, 0.5f);
    SetActive(effectHeart, true);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Korvane.Level34.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("obj_girl_1", &GamePlay::obj_girl_1)
        .Field("obj_girl_2", &GamePlay::obj_girl_2)
        .Field("obj_girl_3", &GamePlay::obj_girl_3)
        .Field("effectHeart", &GamePlay::effectHeart)
        .Field("obj_chart_hide", &GamePlay::obj_chart_hide)
        .Field("renderer_man", &GamePlay::renderer_man);
}

}  // namespace Korvane::Level34

void RegisterKorvane_Level34Types(engine::TypeRegistry& r) {
    Korvane::Level34::GamePlay::Register(r);
}
