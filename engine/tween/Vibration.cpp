/*
 * Builds and samples the keyframes of vibrations around a rest value. ShakeOffsets draws random
 * directions that roughly reverse each swing, PunchOffsets alternates along one given vector, and
 * both get their length from the same swing count. SampleOffsets then turns such a list and a
 * progress value into one offset.
 */
#include "engine/tween/Vibration.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {

namespace {

// Swings between rest and rest: at least one out and one back.
int SwingCount(float duration, int vibrato) {
    // For example, 0.5 seconds at vibrato 10 gives 5 swings and so 6 keyframes. The minimum of 2
    // also keeps the fade's divisor, swings - 1, above zero.
    return std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
}

}  // namespace

std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
    const int swings = SwingCount(duration, vibrato);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> out;
    out.reserve(static_cast<size_t>(swings) + 1);
    out.push_back(Vector3::zero);
    Vector2 flat = Random::onUnitCircle();
    float depth = Random::Range(-1.0f, 1.0f);
    for (int i = 1; i < swings; ++i) {
        const float fade = fadeOut ? 1.0f - static_cast<float>(i - 1) / (swings - 1) : 1.0f;
        const Vector3 dir = Vector3(flat.x, flat.y, depth).normalized();
        out.push_back(Vector3::Scale(dir, strength) * fade);
        // Next swing heads roughly back the way it came.
        const float turn = (180.0f + Random::Range(-spread, spread)) * Mathf::Deg2Rad;
        flat = Vector2(flat.x * std::cos(turn) - flat.y * std::sin(turn),
                       flat.x * std::sin(turn) + flat.y * std::cos(turn));
        // Flips the depth too, but shrinks it, so the shake flattens over time.
        depth = -depth * Random::Range(0.5f, 1.0f);
    }
    out.push_back(Vector3::zero);
    return out;
}

std::vector<Vector3> PunchOffsets(float duration, Vector3 punch, int vibrato, float elasticity) {
    const int swings = SwingCount(duration, vibrato);
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vector3> out;
    out.reserve(static_cast<size_t>(swings) + 1);
    out.push_back(Vector3::zero);
    for (int i = 1; i < swings; ++i) {
        const float decay = 1.0f - static_cast<float>(i - 1) / (swings - 1);
        // With 5 swings and elasticity 0.5 the factors run 1, -0.375, 0.5, -0.125.
        out.push_back(i % 2 == 1 ? punch * decay : -punch * (back * decay));
    }
    out.push_back(Vector3::zero);
    return out;
}

Vector3 SampleOffsets(const std::vector<Vector3>& offsets, float t) {
    if (offsets.empty()) return Vector3::zero;
    if (offsets.size() == 1) return offsets.front();
    const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(offsets.size() - 1);
    // At t = 1 the index would be the last keyframe, which has no successor; capping it blends
    // fully into that keyframe instead.
    const size_t i = std::min(static_cast<size_t>(at), offsets.size() - 2);
    return Vector3::LerpUnclamped(offsets[i], offsets[i + 1], at - static_cast<float>(i));
}

}  // namespace engine
