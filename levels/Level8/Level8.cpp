/*
 * The sheep's CheckWin swaps its picture and starts the shared ending, while the controller leaves
 * its registration to the shared texts base.
 */
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "levels/Level8/GamePlay.h"
#include "levels/Level8/Sheep.h"
#include "levels/LevelEnd.h"

namespace Level8 {

void Sheep::CheckWin() {
    if (_isWin) return;
    _isWin = true;
    if (auto* image = GetComponent<engine::Image>()) image->SetSprite(spriteBlack.get());
    // The tick comes at once and the win half a second after it. It is reached even when the sheep
    // has no Image to recolour.
    level_end::Win(nullptr, 0, 0.5f);
}

void Sheep::Register(engine::TypeRegistry& r) {
    r.Add<Sheep>("Level8.Sheep")
        .Field("spriteBlack", &Sheep::spriteBlack)
        .Method("CheckWin", &Sheep::CheckWin);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    level_end::TextsGamePlay::AddWithTexts<GamePlay>(r, "Level8.GamePlay");
}

}  // namespace Level8

void RegisterLevel8Types(engine::TypeRegistry& r) {
    Level8::Sheep::Register(r);
    Level8::GamePlay::Register(r);
}
