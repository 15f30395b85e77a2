#include "levels/V3/Level14/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/V3/V3Frame.h"

namespace V3::Level14 {

void GamePlay::Start() {
    WireTool(this, scratch.get(), dragObject.get(), &GamePlay::OnCompleteScratch);
}

void GamePlay::OnCompleteScratch(Scratch* obj) {
    BlockUI();
    DestroySurface(obj);
    WinGame();
    SetActive(objGirl1, false);
    SetActive(objGirl2, false);
    SetActive(objGirl3, true);
    // A routine of this driver: a level left before the time comes takes the step with it.
    Schedule(this, kCheerSeconds, Handler(this, &GamePlay::SettleDown));
}

void GamePlay::SettleDown() {
    SetActive(objGirl3, false);
    SetActive(objGirl4, true);
}

// Once only: the surface is gone after its first report, and an animation event calling in as
// well must not bring a second tick or a second shell win.
void GamePlay::WinGame() { WinGameOnce(isWin); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("V3.Level14.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("dragObject", &GamePlay::dragObject)
        .Field("objGirl1", &GamePlay::objGirl1)
        .Field("objGirl2", &GamePlay::objGirl2)
        .Field("objGirl3", &GamePlay::objGirl3)
        .Field("objGirl4", &GamePlay::objGirl4)
        .Method("WinGame", &GamePlay::WinGame);
}

}  // namespace V3::Level14

void RegisterV3_Level14Types(engine::TypeRegistry& r) { V3::Level14::GamePlay::Register(r); }
