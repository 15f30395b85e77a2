/*
 * Runs a plain scratch level: Start wires the tool and the surface, and a cleared cover blocks
 * input, fires the animator's trigger, removes the surface and wins.
 */
#include "levels/V3/Level3/GamePlay.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "levels/V3/V3Frame.h"

namespace V3::Level3 {

void GamePlay::Start() {
    WireTool(this, scratch.get(), dragObject.get(), &GamePlay::OnCompleteScratch);
}

void GamePlay::OnCompleteScratch(Scratch* obj) {
    engine::Debug::LogError("Win");
    BlockUI();
    // The animator is optional; without it the win still comes from the direct call below.
    if (animator) animator->SetTrigger("win");
    DestroySurface(obj);
    WinGame();
}

// The flag absorbs a second call, such as an animation event arriving after completion.
void GamePlay::WinGame() { WinGameOnce(isWin); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("V3.Level3.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("dragObject", &GamePlay::dragObject)
        .Field("animator", &GamePlay::animator)
        .Method("WinGame", &GamePlay::WinGame);
}

}  // namespace V3::Level3

void RegisterV3_Level3Types(engine::TypeRegistry& r) { V3::Level3::GamePlay::Register(r); }
