#include "levels/Korvane/Level66/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/Korvane/KorvaneFrame.h"
#include "levels/LevelEnd.h"
#include "toolkit/MonoUtils.h"

namespace Korvane::Level66 {

void GamePlay::Start() {
    WireTool(this, scratchObj.get(), dragObject.get(), &GamePlay::OnCompleteScratch);
}

void GamePlay::OnCompleteScratch(Scratch* obj) {
    level_end::BlockInput();
    WinCall(0, 0.5f);
    if (animator) animator->SetEnabled(true);
    DestroySurface(obj);
}

void GamePlay::WinGame() {
    // The smoke belongs to the play scene, so its key frame may come after this level was
    // reloaded or left: the swap holds weak handles and skips whatever is gone by then.
    engine::Ref<engine::GameObject> hide = objHide;
    engine::Ref<engine::GameObject> show = objShow;
    engine::Ref<engine::GameObject> effect = objEffect;
    auto swap = [hide, show, effect] {
        if (hide) hide->SetActive(false);
        if (show) show->SetActive(true);
        if (effect) effect->SetActive(true);
    };
    MonoUtils* smoke = MonoUtils::instance.get();
    if (!smoke) {
        // No play scene to puff the smoke: the lamp still gives up its genie.
        swap();
        return;
    }
    const engine::Vector3 at = transPoint ? transPoint->position() : transform()->position();
    smoke->ShowEffect(at, 1, swap, nullptr);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Korvane.Level66.GamePlay")
        .Field("dragObject", &GamePlay::dragObject)
        .Field("scratchObj", &GamePlay::scratchObj)
        .Field("transPoint", &GamePlay::transPoint)
        .Field("animator", &GamePlay::animator)
        .Field("objHide", &GamePlay::objHide)
        .Field("objShow", &GamePlay::objShow)
        .Field("objEffect", &GamePlay::objEffect)
        .Method("WinGame", &GamePlay::WinGame);
}

}  // namespace Korvane::Level66

void RegisterKorvane_Level66Types(engine::TypeRegistry& r) {
    Korvane::Level66::GamePlay::Register(r);
}
