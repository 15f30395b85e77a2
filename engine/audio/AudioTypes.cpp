/*
 * Hands the registry to each sound component, which adds its own name and members.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& r) {
    AudioSource::Register(r);
    AudioListener::Register(r);
}

}  // namespace engine
