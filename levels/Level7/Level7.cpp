/*
 * A contact is matched against the element's own list, and the first match raises its response.
 * The controller's Win, bound to such responses, starts the shared ending once.
 */
#include "levels/Level7/Level7.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "levels/LevelEnd.h"

namespace Level7 {

// Compares by identity and in one direction: A listing B does not make B accept A. An empty list
// accepts nothing.
bool TriggerElement::Accepts(const TriggerElement* other) const {
    if (!other) return false;
    for (const auto& e : validTriggerElement)
        if (e && e.get() == other) return true;
    return false;
}

void TriggerElement::OnTriggerEnter2D(engine::Collider2D* other) {
    if (hasTriggered || !other) return;
    // A party without an element of its own is no match either.
    if (!Accepts(other->GetComponent<TriggerElement>())) return;
    // Set before the response runs, so a contact caused by the response itself cannot raise it
    // again.
    hasTriggered = true;
    response.Invoke();
}

void TriggerElement::Register(engine::TypeRegistry& r) {
    r.Add<TriggerElement>("Level7.TriggerElement")
        .Field("validTriggerElement", &TriggerElement::validTriggerElement)
        .Field("response", &TriggerElement::response)
        .Field("hasTriggered", &TriggerElement::hasTriggered);
}

void GamePlay::Win() {
    // Two elements that list each other can both respond to one meeting; the second call stops
    // here.
    if (isWin) return;
    isWin = true;
    level_end::Win(nullptr, 0.5f, 0);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level7.GamePlay")
        .Field("isWin", &GamePlay::isWin)
        .Method("Win", &GamePlay::Win);
}

}  // namespace Level7

void RegisterLevel7Types(engine::TypeRegistry& r) {
    Level7::TriggerElement::Register(r);
    Level7::GamePlay::Register(r);
}
