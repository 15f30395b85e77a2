#pragma once
// The world's sound output: holds the backend every audio source plays through.
// A world starts with a silent recording backend; the front end installs the real one.

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioService {
public:
    AudioService();

    AudioBackend& backend() { return *_backend; }
    // Installs a backend (null brings back a silent one) and hands it the listener volume.
    void SetBackend(std::shared_ptr<AudioBackend> backend);

    // The backend of the current world.
    static AudioBackend& Current();

private:
    std::shared_ptr<AudioBackend> _backend;
};

}  // namespace engine
