/*
 * Runs particle systems as a small state machine. Play, Stop, Pause and Simulate change the state
 * and Update feeds frame time to Step, which ages and moves living particles before it emits new
 * ones. Emission adds up the rate and the bursts for the slice of the cycle a step covers, and
 * both end in Spawn, which enforces maxParticles. Settings are read live from the public fields,
 * while progress, particles and the random stream sit in _run, which starts fresh in a copy.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/ComponentAccess.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float kGravity = -9.81f;
constexpr float kSimulateStep = 1.0f / 30.0f;
// Bounds the loop in Simulate: at 1/30 s a step this covers about 3333 seconds, and anything
// beyond is dropped.
constexpr int kMaxSimulateSteps = 100000;
}  // namespace

// Defined here rather than in the header, so callers have to live in this file. The callback runs
// once per system and must work on its argument, not on the system that started the walk.
template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren) return f(*this);
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        Runtime& run = *ps._run;
        if (run.state == State::Playing) return;
        // Only a stopped system rewinds; a paused one keeps its time, delay and carry and goes on
        // where it was. Living particles survive the rewind, so a restart can overlap the tail of
        // the last run.
        if (run.state == State::Stopped) {
            run.time = 0;
            run.delayLeft = ps.startDelay;
            run.rateCarry = 0;
            run.cycleStart = true;
            run.emitting = true;
        }
        run.state = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& ps) {
        // Update still steps a stopped system, which is how the remaining particles age and
        // vanish. Stopping a paused system therefore sets its frozen particles moving again.
        ps._run->state = State::Stopped;
        ps._run->emitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps._run->particles.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        if (ps._run->state == State::Playing) ps._run->state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) { ps._run->particles.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForTree(withChildren, [t, restart](ParticleSystem& ps) {
        if (restart) {
            ps._run->particles.clear();
            ps._run->state = State::Stopped;
        }
        // Passes false because ForTree already visits the children. Without restart this resumes a
        // paused system, or starts a stopped one from time 0 with its particles kept.
        ps.Play(false);
        float left = std::max(0.0f, t);
        for (int i = 0; left > 0 && i < kMaxSimulateSteps; ++i) {
            // Short steps keep motion and emission close to real playback: 0.05 s runs as one step
            // of 1/30 s and one of about 0.017 s.
            float dt = std::min(left, kSimulateStep);
            ps.Step(dt);
            left -= dt;
        }
        // A one-shot that finished during the run is already Stopped and stays so.
        if (ps._run->state == State::Playing) ps._run->state = State::Paused;
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake && _run->state == State::Stopped) Play(false);
}

void ParticleSystem::Update() {
    // Stopped systems go on to Step, so their last particles can run out.
    if (_run->state == State::Paused) return;
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

float ParticleSystem::Random01() {
    Runtime& run = *_run;
    // Seeds on the first draw only, so a later change of randomSeed has no effect on this stream,
    // and neither does a restart.
    if (!run.seeded) {
        uint32_t seed = static_cast<uint32_t>(randomSeed);
        run.random.seed(seed != 0 ? seed : std::random_device{}());
        run.seeded = true;
    }
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(run.random);
}

void ParticleSystem::Spawn() {
    // A full system drops the particle without drawing random numbers. Nothing is queued for
    // later.
    if (static_cast<int>(_run->particles.size()) >= maxParticles) return;
    // Maps [0, 1) to [-shapeAngle, shapeAngle). Angle 0 points along +y and 90 along -x, so the
    // cone is flat in the XY plane. The angle is drawn before the offset; swapping them would
    // change what a given seed produces.
    float angle = (Random01() * 2 - 1) * shapeAngle * Mathf::Deg2Rad;
    float offset = (Random01() * 2 - 1) * shapeRadius;
    Vector3 dir{-std::sin(angle), std::cos(angle), 0};
    Vector3 start{offset, 0, 0};
    if (simulationSpace == ParticleSimulationSpace::World) {
        // Converted once at birth, so particles already in flight don't follow the object when it
        // moves.
        start = transform()->TransformPoint(start);
        dir = transform()->TransformDirection(dir);
    }
    Particle p;
    p.position = start;
    p.velocity = dir * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    _run->particles.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to, bool includeFrom) {
    for (const ParticleBurst& b : bursts)
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            float at = b.time + c * b.interval;
            if ((includeFrom ? at >= from : at > from) && at <= to && at < duration) Emit(b.count);
        }
}

void ParticleSystem::Step(float dt) {
    Runtime& run = *_run;
    // Age and move what is alive first, so particles born this frame start at age zero.
    for (Particle& p : run.particles) {
        p.age += dt;
        p.velocity.y += kGravity * gravityModifier * dt;
        p.position += p.velocity * dt;
        if (fadeOut && p.lifetime > 0)
            p.color.a = startColor.a * std::max(0.0f, 1 - p.age / p.lifetime);
    }
    std::erase_if(run.particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (run.state == State::Playing && run.emitting) {
        float left = dt;
        // The delay eats into the step and the rest still emits: with 0.01 s of delay left, a 0.04
        // s step emits for 0.03 s.
        if (run.delayLeft > 0) {
            float used = std::min(run.delayLeft, left);
            run.delayLeft -= used;
            left -= used;
        }
        // With no time left over, a pending cycle start still goes through, so bursts at time 0
        // fire on the step that ends the delay.
        if (run.delayLeft <= 0 && (left > 0 || run.cycleStart)) {
            // Walks the cycles this frame covers; a cycle's start includes its time 0.
            float cycle = std::max(duration, 1e-3f);
            // With duration 5 and time 4.9, a 0.3 s step emits for 4.9 to 5, wraps, then emits for
            // 0 to 0.2. The minimum cycle length keeps a zero duration from looping forever.
            while (true) {
                bool includeFrom = run.cycleStart;
                run.cycleStart = false;
                float from = run.time, to = run.time + left;
                float end = std::min(to, cycle);
                EmitBursts(from, end, includeFrom);
                // Whole particles are emitted and the fraction waits: at rate 10 a 0.25 s step
                // owes 2.5, so 2 spawn and 0.5 carries over. Without the carry, low rates at short
                // steps would never emit.
                run.rateCarry += rateOverTime * (end - from);
                int n = static_cast<int>(std::floor(run.rateCarry));
                run.rateCarry -= n;
                Emit(n);
                if (to < cycle) {
                    run.time = to;
                    break;
                }
                left = to - cycle;
                if (!loop) {
                    run.time = cycle;
                    // The state stays Playing until the last particle dies; only emission ends
                    // here.
                    run.emitting = false;
                    break;
                }
                run.time = 0;
                run.cycleStart = true;
                // The step ended exactly on the cycle's end. cycleStart stays set, so the next
                // step fires the bursts at time 0.
                if (left <= 0) break;
            }
        }
    }
    // A finished one-shot stops once its last particle is gone.
    if (run.state == State::Playing && !run.emitting && run.particles.empty())
        run.state = State::Stopped;
}

void ParticleSystem::Register(TypeRegistry& r) {
    r.Record<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
    r.Enum<ParticleSimulationSpace>("ParticleSimulationSpace", {{"Local", 0}, {"World", 1}});
    // The events bind the PlayAll family because a pointer to Play or Stop would not carry their
    // default arguments.
    r.Add<ParticleSystem>("ParticleSystem")
        .Base<Renderer>()
        .Method("Play", &ParticleSystem::PlayAll)
        .Method("Stop", &ParticleSystem::StopAll)
        .Method("Pause", &ParticleSystem::PauseAll)
        .Method("Clear", &ParticleSystem::ClearAll)
        .Method("Emit", &ParticleSystem::Emit)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("sprite", &ParticleSystem::sprite);
    AddColorAccess<ParticleSystem>();
}

}  // namespace engine
