/*
 * Raises the bound event on a click, with hasClicked as the memory between clicks.
 */
#include "toolkit/ClickEvent.h"

#include "engine/data/TypeRegistry.h"

void ClickEvent::OnPointerClick(engine::PointerEventData&) {
    if (!allowMultipleClick && hasClicked) return;
    // Set before the raise, so that a click made from within the response already counts as a
    // repeat.
    hasClicked = true;
    response.Invoke();
}

void ClickEvent::Register(engine::TypeRegistry& r) {
    r.Add<ClickEvent>("ClickEvent")
        .Field("response", &ClickEvent::response)
        .Field("allowMultipleClick", &ClickEvent::allowMultipleClick);
}
