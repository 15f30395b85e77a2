/*
 * Deals the foods onto one another's places at the start and judges each tap by the tapped
 * object's tag, ending in a win or a cross.
 */
#include "levels/Level1/Level1.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"
#include "levels/LevelPlaces.h"

namespace Level1 {

void GamePlay::Start() {
    level_end::HandOverTexts(winText, tipText);
    Shuffle();
}

void GamePlay::Shuffle() {
    using level_places::WorldXY;
    // The places are read before anything moves; dealing first would lose the original layout.
    const std::vector<engine::Vector2> places = level_places::PlacesOf<WorldXY>(objFoods);
    _posFoods.insert(_posFoods.end(), places.begin(), places.end());
    level_places::Deal<WorldXY>(objFoods, _posFoods);
}

void ObjLv1::ClickObject(engine::GameObject* obj) {
    if (!obj) return;
    // The tag alone decides the answer: any other object gets the cross, and a null one is
    // ignored.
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
