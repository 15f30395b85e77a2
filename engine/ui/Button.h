#pragma once
// A control that reports a click.

#include "engine/data/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    BoundEvent onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code, as a tap would (nothing happens while it is not interactable).
    void Press();

    static void Register(TypeRegistry& r);
};

}  // namespace engine
