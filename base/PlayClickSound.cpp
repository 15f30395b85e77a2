/*
 * Passes a click on to the current Sound instance, and does nothing when there is none.
 */
#include "base/PlayClickSound.h"

#include "base/Sound.h"

void PlayClickSound::OnPointerClick(engine::PointerEventData& /*e*/) {
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
}

void PlayClickSound::Register(engine::TypeRegistry& r) { r.Add<PlayClickSound>("PlayClickSound"); }
