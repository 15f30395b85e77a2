/*
 * Two one-shot listeners: the first trigger contact that begins sets a flag and raises the event,
 * and later contacts return early while the flag is set.
 */
#include "toolkit/TriggerEnterEvent.h"

#include "engine/data/TypeRegistry.h"

void TriggerEnterEvent::OnTriggerEnter2D(engine::Collider2D*) {
    if (isTriggered) return;
    // Set before the event goes out, so a contact that arrives while the listeners run cannot
    // raise it again.
    isTriggered = true;
    response.Invoke();
}

void TriggerEnterEvent::Register(engine::TypeRegistry& r) {
    r.Add<TriggerEnterEvent>("TriggerEnterEvent").Field("response", &TriggerEnterEvent::response);
}

void TriggerExitEvent::OnTriggerEnter2D(engine::Collider2D*) {
    if (isTriggered) return;
    isTriggered = true;
    response.Invoke();
}

void TriggerExitEvent::Register(engine::TypeRegistry& r) {
    r.Add<TriggerExitEvent>("TriggerExitEvent").Field("response", &TriggerExitEvent::response);
}
