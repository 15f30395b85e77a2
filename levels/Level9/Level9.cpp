/*
 * A letter tile puts its object name into the answer display, and the Clear and OK keys pass that
 * display to the shell's keypad step. Tiles and keys hold separate references, so they must be set
 * to the same Text for OK to judge what was tapped.
 */
#include "levels/Level9/Level9.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"

namespace Level9 {

namespace {
// The only answer the OK key takes; the lower-case letter is wrong.
constexpr const char* kAnswer = "T";
}  // namespace

void Letter::OnPointerClick(engine::PointerEventData&) {
    if (!text) {
        engine::Debug::LogWarning("Letter " + name() + ": no answer display");
        return;
    }
    // Replaces the text rather than adding to it, so a second letter overwrites the first.
    text->SetText(gameObject()->name);
}

void Letter::Register(engine::TypeRegistry& r) {
    r.Add<Letter>("Level9.Letter").Field("text", &Letter::text);
}

void Button::OnPointerClick(engine::PointerEventData&) {
    // The key's own object goes along because its name decides between Clear and OK.
    level_end::ChangeText(text.get(), kAnswer, gameObject());
}

void Button::Register(engine::TypeRegistry& r) {
    r.Add<Button>("Level9.Button").Field("text", &Button::text);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    level_end::TextsGamePlay::AddWithTexts<GamePlay>(r, "Level9.GamePlay");
}

}  // namespace Level9

void RegisterLevel9Types(engine::TypeRegistry& r) {
    Level9::Letter::Register(r);
    Level9::Button::Register(r);
    Level9::GamePlay::Register(r);
}
