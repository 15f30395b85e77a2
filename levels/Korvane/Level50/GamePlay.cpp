/*
 * Ends the level when the surface is finished: the waiting figures are hidden, RevealMoney shows
 * the prize and the cheering picture, and only then do the surface removal, the input block and
 * the win call follow.
 */
#include "levels/Korvane/Level50/GamePlay.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "levels/Korvane/KorvaneFrame.h"
#include "levels/LevelEnd.h"

namespace Korvane::Level50 {

void GamePlay::Start() { WireSurface(this, scratch.get(), &GamePlay::OnCompleteScratch); }

void GamePlay::OnCompleteScratch(Scratch* obj) {
    SetAllActive({girl_1, girl_2, man}, false);
    RevealMoney();
    DestroySurface(obj);
    level_end::BlockInput();
    WinCall(0, 0.5f);
}

void GamePlay::RevealMoney() {
    engine::SpriteRenderer* prize = money.get();
    Unmask(prize);
    if (girlAfter) girlAfter->SetActive(true);
    // Tested only after girlAfter is shown, so a level without a prize still gets its cheering
    // picture; everything below needs the prize's own object.
    if (!prize) return;
    // Only the pictures standing directly in the prize; a child without one is passed over.
    engine::Transform* trans = prize->transform();
    for (int i = 0; i < trans->childCount(); ++i)
        if (engine::Transform* child = trans->GetChild(i))
            Unmask(child->GetComponent<engine::SpriteRenderer>());
    // The animator is looked up on the prize itself, not on its children, and a prize without one
    // simply stays still.
    if (auto* anim = prize->GetComponent<engine::Animator>()) anim->SetEnabled(true);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Korvane.Level50.GamePlay")
        .Field("scratch", &GamePlay::scratch)
        .Field("girl_1", &GamePlay::girl_1)
        .Field("girl_2", &GamePlay::girl_2)
        .Field("man", &GamePlay::man)
        .Field("girlAfter", &GamePlay::girlAfter)
        .Field("money", &GamePlay::money);
}

}  // namespace Korvane::Level50

void RegisterKorvane_Level50Types(engine::TypeRegistry& r) {
    Korvane::Level50::GamePlay::Register(r);
}
