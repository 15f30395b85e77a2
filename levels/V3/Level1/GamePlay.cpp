/*
 * Runs a guided scratch level: Start wires the surface and tool and keeps the returned count, each
 * release of the tool hands that count to ReleaseGuided, and completion ends the level. _isWin
 * marks the cleared cover for the guide, while isWin keeps the win single.
 */
#include "levels/V3/Level1/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/V3/V3Frame.h"
#include "levels/V3/V3Guide.h"

namespace V3::Level1 {

void GamePlay::Start() {
    countPoint = StartGuidedScratch(this, scratch.get(), dragObject.get(), guideBlock,
                                    &GamePlay::OnCompleteScratch, &GamePlay::OnEndDrag);
}

void GamePlay::OnEndDrag(DragObject* tool) {
    ReleaseGuided(tool, scratch.get(), countPoint, _isWin, guideBlock);
}

void GamePlay::OnCompleteScratch(Scratch* obj) {
    // Set first, so a release handled after this point is passed on as won.
    _isWin = true;
    SetIsShowGuide(true);
    BlockUI();
    if (animator) animator->SetTrigger("win");
    DestroySurface(obj);
    WinGame();
}

// Completion and an animation event may both call this; whichever comes first wins.
void GamePlay::WinGame() { WinGameOnce(isWin); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("V3.Level1.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("dragObject", &GamePlay::dragObject)
        .Field("animator", &GamePlay::animator)
        .Field("guideBlock", &GamePlay::guideBlock)
        .Method("WinGame", &GamePlay::WinGame);
}

}  // namespace V3::Level1

void RegisterV3_Level1Types(engine::TypeRegistry& r) { V3::Level1::GamePlay::Register(r); }
