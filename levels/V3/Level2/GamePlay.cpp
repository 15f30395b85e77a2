/*
 * Runs a guided scratch level that ends with the curtain hidden and the boy's animation changed.
 * Start and OnEndDrag leave the guide's work to the shared helpers, and OnCompleteScratch does the
 * ending.
 */
#include "levels/V3/Level2/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/V3/V3Frame.h"
#include "levels/V3/V3Guide.h"

namespace V3::Level2 {

void GamePlay::Start() {
    countPoint = StartGuidedScratch(this, scratch.get(), dragObject.get(), guideBlock,
                                    &GamePlay::OnCompleteScratch, &GamePlay::OnEndDrag);
}

void GamePlay::OnEndDrag(DragObject* tool) {
    ReleaseGuided(tool, scratch.get(), countPoint, _isWin, guideBlock);
}

void GamePlay::OnCompleteScratch(Scratch* obj) {
    SetIsShowGuide(true);
    // Kept apart from isWin, which WinGame also sets when an animation event calls it, so that
    // flag alone would not prove the cover was cleared.
    _isWin = true;
    BlockUI();
    DestroySurface(obj);
    WinGame();
    SetActive(objCurtain, false);
    // The win is already under way here, so a level without animBoy still ends properly.
    if (animBoy) animBoy->SetAnimation(1, true, 1, 0);
}

void GamePlay::WinGame() { WinGameOnce(isWin); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("V3.Level2.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("dragObject", &GamePlay::dragObject)
        .Field("guideBlock", &GamePlay::guideBlock)
        .Field("animBoy", &GamePlay::animBoy)
        .Field("objCurtain", &GamePlay::objCurtain)
        .Method("WinGame", &GamePlay::WinGame);
}

}  // namespace V3::Level2

void RegisterV3_Level2Types(engine::TypeRegistry& r) { V3::Level2::GamePlay::Register(r); }
