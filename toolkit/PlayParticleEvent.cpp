/*
 * Starts the particle effect on request; an effect already running is first cleared and simulated
 * by its own duration, while an idle one goes straight to Play.
 */
#include "toolkit/PlayParticleEvent.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

void PlayParticleEvent::Play() {
    if (!particles) {
        engine::Debug::LogWarning("PlayParticleEvent " + name() + ": no particle system");
        return;
    }
    if (particles->isPlaying()) {
        particles->Clear();
        particles->Simulate(particles->duration);
    }
    particles->Play();
}

void PlayParticleEvent::Register(engine::TypeRegistry& r) {
    r.Add<PlayParticleEvent>("PlayParticleEvent")
        .Field("particles", &PlayParticleEvent::particles)
        .Method("Play", &PlayParticleEvent::Play);
}
