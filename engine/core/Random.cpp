#include "engine/core/Random.h"

#include <cmath>
#include <mutex>

namespace engine {
namespace {

// Everything below draws raw 32-bit words and does its own arithmetic: the standard
// distributions differ between library versions, which would break seeded replays.
struct RandomState {
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
};

RandomState& Shared() {
    static RandomState state;
    return state;
}

uint32_t NextWord() {
    RandomState& state = Shared();
    std::lock_guard lock(state.mutex);
    return static_cast<uint32_t>(state.engine());
}

// 24 bits fit a float exactly, so 0 and 1 are both reachable and every step is equal.
float UnitFloat() {
    constexpr float kMax = 16777215.0f;  // 2^24 - 1
    return static_cast<float>(NextWord() >> 8) / kMax;
}

float Signed() { return Random::Range(-1.0f, 1.0f); }

}  // namespace

void Random::InitState(uint32_t seed) {
    RandomState& state = Shared();
    std::lock_guard lock(state.mutex);
    state.engine.seed(seed);
}

Random::State Random::GetState() {
    RandomState& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.engine;
}

void Random::SetState(const State& saved) {
    RandomState& state = Shared();
    std::lock_guard lock(state.mutex);
    state.engine = saved;
}

float Random::value() { return UnitFloat(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Reject the low words that would make some results more likely than others.
    const uint32_t threshold = (0u - span) % span;
    uint32_t word = NextWord();
    while (word < threshold) word = NextWord();
    return static_cast<int>(static_cast<int64_t>(min) + word % span);
}

float Random::Range(float min, float max) {
    const float lo = std::fmin(min, max);
    const float hi = std::fmax(min, max);
    const float t = UnitFloat();
    if (t >= 1.0f) return hi;
    // Double keeps hi - lo from overflowing for extreme float bounds.
    const double v = double(lo) + double(t) * (double(hi) - double(lo));
    const auto result = static_cast<float>(v);
    return result < lo ? lo : (result > hi ? hi : result);
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        if (x * x + y * y <= 1.0f) return Vector2(x, y);
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const float z = Signed();
        if (x * x + y * y + z * z <= 1.0f) return Vector3(x, y, z);
    }
}

// Normalising a rejection sample avoids sin/cos, whose last bits vary between platforms.
Vector2 Random::onUnitCircle() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const float lengthSquared = x * x + y * y;
        if (lengthSquared > 1e-4f && lengthSquared <= 1.0f) {
            const float length = std::sqrt(lengthSquared);
            return Vector2(x / length, y / length);
        }
    }
}

RandomScope::RandomScope(uint32_t seed) : saved_(Random::GetState()) { Random::InitState(seed); }

RandomScope::~RandomScope() { Random::SetState(saved_); }

}  // namespace engine
