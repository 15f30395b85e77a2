#pragma once
// The laptop on the desk: laid screen down, the phone closes it, the picture shows the shut lid
// and the level is won. A tap on the laptop is wrong, however often it comes.

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "levels/TextsGamePlay.h"

namespace engine {
class TypeRegistry;
}

namespace Level24 {

// Hands the level's win and hint texts over; the riddle is the laptop.
class GamePlay : public level_end::TextsGamePlay {
public:
    static void Register(engine::TypeRegistry& r);
};

class Lapt : public engine::Script, public engine::IPointerClickHandler {
public:
    // The shut laptop.
    engine::Ref<engine::Sprite> img2;
    // Cleared by the win: the screen-down phone closes the laptop once.
    bool isCanCheck = true;

    void OnPointerClick(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;
};

}  // namespace Level24
