/*
 * Keeps no state of its own: which animation is enabled is the state, and the toggle reads it from
 * the "off" one.
 */
#include "ui/OnOffBtn.h"

#include "engine/data/TypeRegistry.h"

void OnOffBtn::SetOn() {
    if (animOff) animOff->SetEnabled(false);
    if (animOn) animOn->SetEnabled(true);
}

void OnOffBtn::SetOff() {
    if (animOn) animOn->SetEnabled(false);
    if (animOff) animOff->SetEnabled(true);
}

void OnOffBtn::OnOffAnim() {
    // If both run, the toggle settles on "on"; without `animOff` it goes to SetOff.
    if (animOff && animOff->enabled())
        SetOn();
    else
        SetOff();
}

void OnOffBtn::Register(engine::TypeRegistry& r) {
    r.Add<OnOffBtn>("OnOffBtn")
        .Field("animOn", &OnOffBtn::animOn)
        .Field("animOff", &OnOffBtn::animOff)
        .Method("SetOn", &OnOffBtn::SetOn)
        .Method("SetOff", &OnOffBtn::SetOff)
        .Method("OnOffAnim", &OnOffBtn::OnOffAnim);
}
