/*
 * Filters 2D trigger contacts by the object they come from and passes them on as bound events, one
 * for a contact that begins and one for a contact that ends. Both handlers ask the same list
 * lookup, and the check flag only decides whether unlisted objects count as well.
 */
#include "toolkit/TriggerElem.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"

// Matches by object identity, not by name; a null collider, an empty list and empty entries match
// nothing.
bool TriggerElem::Listed(const engine::Collider2D* other) const {
    if (!other) return false;
    const engine::GameObject* go = other->gameObject();
    for (const auto& o : objCanTriggers)
        if (o && o.get() == go) return true;
    return false;
}

void TriggerElem::OnTriggerEnter2D(engine::Collider2D* other) {
    if (Listed(other)) {
        if (isMustCheckObjCanTriggers) engine::Debug::Log("Trigger");
        eventWhenTrigger.Invoke();
    } else if (!isMustCheckObjCanTriggers) {
        eventWhenTrigger.Invoke();
    }
}

void TriggerElem::OnTriggerExit2D(engine::Collider2D* other) {
    engine::Debug::Log("Out");
    if (Listed(other) || !isMustCheckObjCanTriggers) eventWhenTriggerExit.Invoke();
}

void TriggerElem::Register(engine::TypeRegistry& r) {
    r.Add<TriggerElem>("TriggerElem")
        .Field("objCanTriggers", &TriggerElem::objCanTriggers)
        .Field("eventWhenTrigger", &TriggerElem::eventWhenTrigger)
        .Field("eventWhenTriggerExit", &TriggerElem::eventWhenTriggerExit)
        .Field("isMustCheckObjCanTriggers", &TriggerElem::isMustCheckObjCanTriggers);
}
