/*
 * Clamps the game-wide volume to 0..1, stores it and passes it on; with no current world only the
 * stored value changes.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void AudioListener::SetVolume(float v) {
    s_volume = Mathf::Clamp01(v);
    if (World::HasCurrent()) AudioService::Current().SetMasterVolume(s_volume);
}

void AudioListener::Register(TypeRegistry& r) { r.Add<AudioListener>("AudioListener"); }

}  // namespace engine
