/*
 * Looks the other element up in this element's own list, so the relation is one-way: A may react
 * to B while B does not react to A.
 */
#include "toolkit/TriggerElement.h"

#include "engine/data/TypeRegistry.h"

bool TriggerElement::ReactsTo(const TriggerElement* other) const {
    if (!other) return false;
    for (const auto& e : interactableElements)
        if (e && e.get() == other) return true;
    return false;
}

void TriggerElement::Register(engine::TypeRegistry& r) {
    r.Add<TriggerElement>("TriggerElement")
        .Field("interactableElements", &TriggerElement::interactableElements);
}
