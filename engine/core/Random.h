#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace engine {

// The game's shared random stream. A seed gives the same sequence on every platform.
// Unseeded, it starts from a nondeterministic seed.
class Random {
public:
    using State = std::mt19937;

    static void InitState(uint32_t seed);
    static State GetState();
    static void SetState(const State& state);

    static float value();                      // [0, 1], both ends included
    static int Range(int min, int max);        // [min, max); min when max <= min
    static float Range(float min, float max);  // between the two, both ends included
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector2 onUnitCircle();
};

// Seeds the stream for its lifetime, then restores the state it found.
class RandomScope {
public:
    explicit RandomScope(uint32_t seed);
    ~RandomScope();
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;

private:
    Random::State saved_;
};

}  // namespace engine
