#pragma once
// The ears of the scene. Its volume is one setting for the whole game (the sound option).

#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

class AudioListener : public Behaviour {
public:
    // 0..1; reaches the current world's backend at once.
    static float volume() { return s_volume; }
    static void SetVolume(float v);

    static void Register(TypeRegistry& r);

private:
    static inline float s_volume = 1;
};

}  // namespace engine
