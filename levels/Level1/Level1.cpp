#include "levels/Level1/Level1.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Random.h"
#include "levels/LevelEnd.h"
#include "levels/LevelRegistrations.h"
#include "shell/GameManager.h"
#include "shell/LevelCommon.h"
#include "shell/LevelManager.h"

namespace Level1 {

void GamePlay::Start() {
    level_end::HandOverTexts(winText, tipText);
    Shuffle();
}

void GamePlay::Shuffle() {
    for (auto& food : objFoods) {
        if (!food) continue;
        engine::Vector3 p = food->position();
        _posFoods.push_back({p.x, p.y});
    }
    for (auto& food : objFoods) {
        if (!food || _posFoods.empty()) continue;
        int index = engine::Random::Range(0, static_cast<int>(_posFoods.size()));
        engine::Vector2 place = _posFoods[index];
        food->SetPosition({place.x, place.y, 0});
        _posFoods.erase(_posFoods.begin() + index);
    }
}

void ObjLv1::ClickObject(engine::GameObject* obj) {
    if (!obj) return;
    if (obj->CompareTag("ObjWiner")) {
        level_end::Win(obj->transform(), 0, 0.5f);
        return;
    }
    level_end::Cross(obj->transform());
}

}  // namespace Level1

void RegisterLevel1Types(engine::TypeRegistry& r) {
    r.Add<Level1::GamePlay>("Level1.GamePlay")
        .Field("objFoods", &Level1::GamePlay::objFoods)
        .Field("winText", &Level1::GamePlay::winText)
        .Field("tipText", &Level1::GamePlay::tipText);
    r.Add<Level1::ObjLv1>("Level1.ObjLv1").Method("ClickObject", &Level1::ObjLv1::ClickObject);
}
