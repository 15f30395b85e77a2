/*
 * Prepares a counting puzzle and passes the picker's presses on. GamePlay::Start hands over the
 * level's texts and fills the second group, Button::ClickBtn gives the pressed key, the text and
 * conditionWin to the shared number handler, and Buttons::Start adjusts the panel. The three
 * scripts share no state.
 */
#include "levels/Level5/Level5.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"
#include "levels/LevelPlaces.h"
#include "levels/LevelScreen.h"

namespace Level5 {

void GamePlay::Start() {
    level_end::HandOverTexts(winText, tipText);
    if (!parentObj) return;
    for (int i = 0; i < 3; ++i) {
        // A list shorter than three copies what it has.
        if (candies.empty()) break;
        engine::Ref<engine::GameObject> source = level_places::TakeRandom(candies);
        // An empty entry uses up its turn, so fewer than three copies may be made.
        if (!source) continue;
        engine::GameObject* copy = engine::Instantiate(source.get(), parentObj->transform(), true);
        // The source's local values are written over those the copy got when it was created, so it
        // sits in parentObj just as the source sits in its own parent: local (40, 10) stays (40,
        // 10).
        copy->transform()->SetLocalPosition(source->transform()->localPosition());
        copy->transform()->SetLocalScale(source->transform()->localScale());
    }
}

void Button::ClickBtn(engine::GameObject* buttonObj) {
    level_end::UpDownNumber(text.get(), conditionWin, buttonObj);
}

void Buttons::Start() {
    if (!level_screen::IsTallScreen()) return;
    engine::Transform* t = transform();
    // On tall screens the scale is reset to 1 and the panel drops 30 local units, y 100 becoming
    // 70; other screens keep the layout they were given.
    t->SetLocalScale({1, 1, 1});
    engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, p.y - 30, p.z});
}

}  // namespace Level5

void RegisterLevel5Types(engine::TypeRegistry& r) {
    r.Add<Level5::GamePlay>("Level5.GamePlay")
        .Field("candies", &Level5::GamePlay::candies)
        .Field("parentObj", &Level5::GamePlay::parentObj)
        .Field("winText", &Level5::GamePlay::winText)
        .Field("tipText", &Level5::GamePlay::tipText);
    r.Add<Level5::Button>("Level5.Button")
        .Field("text", &Level5::Button::text)
        .Field("conditionWin", &Level5::Button::conditionWin)
        .Method("ClickBtn", &Level5::Button::ClickBtn);
    r.Add<Level5::Buttons>("Level5.Buttons");
}
