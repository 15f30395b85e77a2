/*
 * The listed cat images are switched off as raycast targets at the start and on again by
 * ActivateCats. Win passes straight on to the shared level ending.
 */
#include "levels/Level54/GamePlay.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"

void GamePlay::Start() { SetCatsTakeHits(false); }

void GamePlay::ActivateCats() { SetCatsTakeHits(true); }

void GamePlay::SetCatsTakeHits(bool on) {
    // Empty entries are skipped, so a gap in the list does not stop the rest.
    for (auto& image : cats)
        if (image) image->raycastTarget = on;
}

void GamePlay::Win(engine::Transform* trans) { level_end::Win(trans); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("GamePlay")
        .Field("cats", &GamePlay::cats)
        .Method("ActivateCats", &GamePlay::ActivateCats)
        .Method("Win", &GamePlay::Win);
}
