/*
 * Sends pointer clicks and presses from code through one check, so onClick fires only while the
 * button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::Register(TypeRegistry& r) {
    r.Add<Button>("Button")
        .Base<Selectable>()
        .Field("onClick", &Button::onClick)
        .Method("Press", &Button::Press);
}

}  // namespace engine
