/*
 * Turns a 2D trigger contact into an event. Only this element's reactions are consulted, so the
 * other one raises its own event only if its kind reacts in turn.
 */
#include "toolkit/Element.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"

void Element::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    Element* theirs = other->GetComponent<Element>();
    if (!theirs) return;
    // Both kinds are needed: one is asked, the other is the argument.
    if (!triggerElement || !theirs->triggerElement) {
        engine::Debug::LogWarning("Element " + name() + ": an element without its kind");
        return;
    }
    if (triggerElement->interactableElements.empty()) return;
    if (!triggerElement->ReactsTo(theirs->triggerElement.get())) return;
    engine::Debug::Log("Trigger: " + name());
    evt.Invoke();
}

void Element::Register(engine::TypeRegistry& r) {
    r.Add<Element>("Element")
        .Field("evt", &Element::evt)
        .Field("triggerElement", &Element::triggerElement);
}
