#pragma once
// Plays a particle effect from a bound event, restarting it when it already plays.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class TypeRegistry;
}

class PlayParticleEvent : public engine::Script {
public:
    engine::Ref<engine::ParticleSystem> particles;

    void Play();

    static void Register(engine::TypeRegistry& r);
};
