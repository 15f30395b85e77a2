#include "levels/V3/Level16/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/V3/V3Frame.h"

namespace V3::Level16 {

void GamePlay::Start() {
    WireTool(this, scratch.get(), dragObject.get(), &GamePlay::OnCompleteScratch);
}

void GamePlay::OnCompleteScratch(Scratch* obj) {
    BlockUI();
    DestroySurface(obj);
    WinGame();
    SetActive(objBg2, false);
    SetActive(objMaskGirl, false);
    if (controllAnimationBoy) controllAnimationBoy->SetAnimation(kLaughing, true, 1, 0);
}

// Once only: an animation event calling in after the cover's report must not bring a second
// tick or a second shell win.
void GamePlay::WinGame() { WinGameOnce(isWin); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("V3.Level16.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("dragObject", &GamePlay::dragObject)
        .Field("objBg2", &GamePlay::objBg2)
        .Field("objMaskGirl", &GamePlay::objMaskGirl)
        .Field("controllAnimationBoy", &GamePlay::controllAnimationBoy)
        .Method("WinGame", &GamePlay::WinGame);
}

}  // namespace V3::Level16

void RegisterV3_Level16Types(engine::TypeRegistry& r) { V3::Level16::GamePlay::Register(r); }
