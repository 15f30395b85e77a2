#pragma once
// Letter tiles write their own name into the answer display; Clear and OK run the keypad step.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "levels/TextsGamePlay.h"

namespace engine {
class TypeRegistry;
}

namespace Level9 {

class Letter : public engine::Script, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Text> text;

    void OnPointerClick(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);
};

// The Clear and OK keys, told apart by their object names.
class Button : public engine::Script, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Text> text;

    void OnPointerClick(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);
};

class GamePlay : public level_end::TextsGamePlay {
public:
    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level9
