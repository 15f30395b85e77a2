#include "levels/V3/Level1/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/V3/V3Frame.h"
#include "levels/V3/V3Guide.h"

namespace V3::Level1 {

void GamePlay::Start() {
    if (scratch) scratch->onCompleteScratch = Handler(this, &GamePlay::OnCompleteScratch);
    if (dragObject) dragObject->onEndDrag.Set(Handler(this, &GamePlay::OnEndDrag));
    HideGuideOnTouch(this, scratch.get(), dragObject.get(), guideBlock);
    ShowGuideAtStart(guideBlock);
    countPoint = scratch ? static_cast<int>(scratch->objsBoxCheck.size()) : 0;
    HideHintAndPass();
}

void GamePlay::OnEndDrag(DragObject* tool) {
    SpringBack(tool);
    // The surface is gone once the cover is cleared: nothing to count then.
    if (GuideComesBack(scratch.get(), countPoint, _isWin)) SetActive(guideBlock, true);
}

void GamePlay::OnCompleteScratch(Scratch* obj) {
    _isWin = true;
    SetIsShowGuide(true);
    BlockUI();
    if (animator) animator->SetTrigger("win");
    DestroySurface(obj);
    WinGame();
}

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
