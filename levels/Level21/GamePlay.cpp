#include "levels/Level21/GamePlay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "levels/LevelEnd.h"
#include "levels/LevelPlaces.h"

namespace Level21 {

namespace {

constexpr int kTaps = 6;

}  // namespace

void GamePlay::Start() {
    level_end::HandOverTexts(winText, tipText);
    // Here the shared flag means "every tap so far was right".
    level_end::SetIsWin(true);
    RandomObjs();
}

void GamePlay::RandomObjs() { level_places::Shuffle<level_places::Local>(objs); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level21.GamePlay")
        .Field("numberCount", &GamePlay::numberCount)
        .Field("objs", &GamePlay::objs)
        .Field("winText", &GamePlay::winText)
        .Field("tipText", &GamePlay::tipText)
        .Method("RandomObjs", &GamePlay::RandomObjs);
}

void ObjThings::Start() { gameLv21 = GetComponentInParent<GamePlay>(); }

void ObjThings::OnPointerClick(engine::PointerEventData&) {
    if (!gameLv21) return;
    GamePlay& game = *gameLv21;
    const int step = game.numberCount;

    // The number shows even for a wrong tap: the verdict waits for the last tap.
    if (step >= 0 && step < transform()->childCount()) {
        engine::GameObject* number = transform()->GetChild(step)->gameObject();
        number->SetActive(true);
        if (auto* text = number->GetComponent<engine::Text>())
            text->SetText(std::to_string(step + 1));
    }
    if (ids.empty() || ids.front() != step) level_end::SetIsWin(false);
    if (!ids.empty()) ids.erase(ids.begin());

    game.numberCount = step + 1;
    game.RandomObjs();

    // Only the sixth tap ends the attempt; the block keeps a seventh from coming.
    if (game.numberCount != kTaps) return;
    if (level_end::IsWin())
        level_end::Win(nullptr);
    else
        level_end::LoseAndReload(nullptr);
}

void ObjThings::Register(engine::TypeRegistry& r) {
    r.Add<ObjThings>("Level21.ObjThings")
        .Field("ids", &ObjThings::ids)
        .Field("gameLv21", &ObjThings::gameLv21);
}

}  // namespace Level21
