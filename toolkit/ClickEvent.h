#pragma once
// Raises its event on a click on the piece; once only unless told otherwise.

#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class TypeRegistry;
}

class ClickEvent : public engine::Script, public engine::IPointerClickHandler {
public:
    engine::BoundEvent response;
    bool allowMultipleClick = false;
    bool hasClicked = false;

    void OnPointerClick(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);
};
