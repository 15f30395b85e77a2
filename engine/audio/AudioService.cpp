/*
 * Puts a silent backend in place at construction and whenever null is given, so backend() has an
 * object to dereference.
 */
#include "engine/audio/AudioService.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"

namespace engine {

AudioService::AudioService() : _backend(std::make_shared<NullAudioBackend>()) {}

void AudioService::SetBackend(std::shared_ptr<AudioBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
    // Volume changes reach only the backend in place at that moment, so a new one must be told.
    _backend->SetMasterVolume(AudioListener::volume());
}

AudioBackend& AudioService::Current() { return World::Current().Service<AudioService>().backend(); }

}  // namespace engine
