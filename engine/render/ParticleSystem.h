#pragma once
// Simple particles: emitted at a rate and in bursts from the object's position, in a cone
// around its up direction, moved each frame and dropped when their lifetime runs out.
// Randomness comes from the system's own seed, so effects never disturb the game's stream.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/RuntimeState.h"

namespace engine {

struct Particle {
    Vector3 position;  // world space, or local to the system with local simulation
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color = Color::white;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
    int cycles = 1;  // repeats of the burst in a cycle
    float interval = 0.01f;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSimulationSpace { Local, World };

class ParticleSystem : public Renderer {
public:
    // Main settings.
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white;
    float gravityModifier = 0;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;
    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Shape: a cone around the local up axis, starting on a disc of the radius.
    float shapeAngle = 25;
    float shapeRadius = 0;
    // Fades the alpha to zero over each particle's life.
    bool fadeOut = false;
    int randomSeed = 0;  // 0 picks one at random
    Ref<Sprite> sprite;  // texture of each particle; none draws plain squares

    // Starts emitting from time 0, or resumes after a pause. `withChildren` covers systems
    // below this object.
    void Play(bool withChildren = true);
    // Stops emitting; living particles run out unless told to clear.
    void Stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Drops every particle; the system goes on as it was.
    void Clear(bool withChildren = true);
    // Runs `t` seconds at once (from the start when `restart`) and leaves the system paused.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // Emits `count` particles now, whatever the state.
    void Emit(int count);

    bool isPlaying() const { return _run->state == State::Playing; }
    bool isPaused() const { return _run->state == State::Paused; }
    bool isStopped() const { return _run->state == State::Stopped; }
    bool isEmitting() const { return isPlaying() && _run->emitting; }
    // Playing or with particles left.
    bool IsAlive() const { return !isStopped() || !_run->particles.empty(); }
    // Seconds into the current cycle.
    float time() const { return _run->time; }
    int particleCount() const { return static_cast<int>(_run->particles.size()); }
    const std::vector<Particle>& particles() const { return _run->particles; }

    Color color() const { return startColor; }
    void SetColor(Color c) { startColor = c; }

    RenderKind renderKind() const override { return RenderKind::Particles; }
    bool HasContent() const override { return !_run->particles.empty(); }

    static void Register(TypeRegistry& r);

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Whole-tree forms for events bound in files.
    void PlayAll() { Play(); }
    void StopAll() { Stop(); }
    void PauseAll() { Pause(); }
    void ClearAll() { Clear(); }

    enum class State { Stopped, Playing, Paused };
    struct Runtime {
        State state = State::Stopped;
        bool emitting = false;
        float time = 0;  // within the cycle
        float delayLeft = 0;
        float rateCarry = 0;     // fraction of a particle owed by the rate
        bool cycleStart = true;  // the next step includes the cycle's time 0
        std::vector<Particle> particles;
        std::mt19937 random;
        bool seeded = false;
    };

    template <class F>
    void ForTree(bool withChildren, F&& f);
    void Step(float dt);
    void EmitBursts(float from, float to, bool includeFrom);
    void Spawn();
    float Random01();

    RuntimeState<Runtime> _run;
};

}  // namespace engine
