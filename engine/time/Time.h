#pragma once
// Frame time as game code reads it. The frame loop writes it; tests run on a fixed frame time.

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    double realtime = 0;
    double levelLoadTime = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Scaled seconds of this frame (the fixed step inside FixedUpdate).
    static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float time() { return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time); }
    static double timeAsDouble() { return s.inFixedStep ? s.fixedTime : s.time; }
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static double unscaledTimeAsDouble() { return s.unscaledTime; }
    static float fixedTime() { return static_cast<float>(s.fixedTime); }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { s.fixedDeltaTime = dt; }
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    static float maximumDeltaTime() { return s.maximumDeltaTime; }
    static int frameCount() { return static_cast<int>(s.frameCount); }
    // Real seconds since the world started (the frame time in fixed-frame-time runs).
    static float realtimeSinceStartup() { return static_cast<float>(s.realtime); }
    static double realtimeAsDouble() { return s.realtime; }
    static float timeSinceLevelLoad() { return static_cast<float>(s.time - s.levelLoadTime); }
    static bool inFixedTimeStep() { return s.inFixedStep; }

    // Written by the frame loop only.
    using State = TimeState;
    static State& Mutable() { return s; }

private:
    static inline TimeState s{};
};

}  // namespace engine
