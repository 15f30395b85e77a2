#pragma once
// A keypad key: each click runs the keypad step that the key's name picks.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

class UpDownNumber : public engine::Script, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Text> text;
    std::string condition;

    void OnPointerClick(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);
};
