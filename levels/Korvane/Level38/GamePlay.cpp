#include "levels/Korvane/Level38/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/Korvane/KorvaneFrame.h"
#include "levels/LevelEnd.h"

namespace Korvane::Level38 {

void GamePlay::Start() { WireSurface(this, scratch.get(), &GamePlay::OnCompleteScratch); }

void GamePlay::OnCompleteScratch(Scratch* obj) {
    DestroySurface(obj);
    // The visitors' show waits, disabled, for the clouds to be pushed away.
    if (animator) animator->SetEnabled(true);
    level_end::BlockInput();
    WinGame();
}

// No pause after the tick: the shell's win comes as soon as it has shrunk.
void GamePlay::WinGame() { WinCall(0, 0); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Korvane.Level38.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("animator", &GamePlay::animator)
        .Method("WinGame", &GamePlay::WinGame);
}

}  // namespace Korvane::Level38

void RegisterKorvane_Level38Types(engine::TypeRegistry& r) {
    Korvane::Level38::GamePlay::Register(r);
}
