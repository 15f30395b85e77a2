/*
 * Computes eased progress from linear progress and translates between eases and their names.
 * Evaluate picks one closed formula per curve, and the three bounce curves share OutBounce. Both
 * name functions use kNames as a table indexed by the enum's number, one searching it and the
 * other reading it directly. Nothing here clamps t, so the curves count on a caller that keeps it
 * in [0, 1].
 */
#include "engine/tween/Ease.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal steepness, each moved so that it meets its neighbour at height 1. Since
// n is d squared, the first reaches 1 at t = 1/2.75. The second dips to 0.75 at t = 1.5/2.75 and
// is back at 0.25 + 0.75 = 1 by 2/2.75. Changing n, d or an offset alone breaks these joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The order must match the Ease enum exactly, because an index here is cast to an Ease and back. A
// new curve needs its entry at the same place in both.
constexpr std::string_view kNames[] = {
    "linear",      "inSine",    "outSine",    "inOutSine",    "inQuad",   "outQuad",
    "inOutQuad",   "inCubic",   "outCubic",   "inOutCubic",   "inQuart",  "outQuart",
    "inOutQuart",  "inQuint",   "outQuint",   "inOutQuint",   "inExpo",   "outExpo",
    "inOutExpo",   "inCirc",    "outCirc",    "inOutCirc",    "inBack",   "outBack",
    "inOutBack",   "inElastic", "outElastic", "inOutElastic", "inBounce", "outBounce",
    "inOutBounce",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for a negative char other than EOF, which a
    // non-ASCII byte can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    using std::cos, std::pow, std::sin, std::sqrt;
    constexpr float c1 = kBackOvershoot;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1.0f;
    // c4 and c5 set the elastic wave length: sin(10t * c4) repeats every 0.3 of t, and sin(20t *
    // c5) every 0.225.
    constexpr float c4 = 2.0f * kPi / 3.0f;
    constexpr float c5 = 2.0f * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The in-out curves squeeze the "in" shape into the first half and its mirror image
            // into the second, meeting at 0.5. Here t = 0.25 gives 0.125 and t = 0.75 gives 1 -
            // 0.25 / 2 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * pow(t, 4.0f) : 1.0f - pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint:
            return pow(t, 5.0f);
        case Ease::OutQuint:
            return 1.0f - pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * pow(t, 5.0f) : 1.0f - pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::InExpo:
            // The power alone gives 2^-10, about 0.001, at t = 0, so the test is what makes the
            // curve start at exactly 0.
            return t <= 0.0f ? 0.0f : pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (sqrt(1.0f - pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // c3 - c1 is 1, so the curve ends on 1. Before that it dips below zero: t = 0.5 gives
            // about 0.338 - 0.425 = -0.088.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1.0f + c3 * pow(t - 1.0f, 3.0f) + c1 * pow(t - 1.0f, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                            : (pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) +
                               2.0f) /
                                  2.0f;
        case Ease::InElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return -pow(2.0f, 10.0f * t - 10.0f) * sin((t * 10.0f - 10.75f) * c4);
        case Ease::OutElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return pow(2.0f, -10.0f * t) * sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        case Ease::InOutElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f
                       ? -(pow(2.0f, 20.0f * t - 10.0f) * sin((20.0f * t - 11.125f) * c5)) / 2.0f
                       : (pow(2.0f, -20.0f * t + 10.0f) * sin((20.0f * t - 11.125f) * c5)) / 2.0f +
                             1.0f;
        case Ease::InBounce:
            // The bounce is mirrored in both time and value, so t = 0 gives 1 - OutBounce(1) = 0.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is no enumerator, which then behaves as linear; EaseName falls
    // back the same way.
    return t;
}

Ease EaseFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (SameIgnoringCase(name, kNames[i])) return static_cast<Ease>(i);
    Debug::LogWarning("[Tween] unknown ease '" + std::string(name) + "'; using " +
                      std::string(EaseName(kDefaultEase)));
    return kDefaultEase;
}

std::string_view EaseName(Ease ease) {
    auto i = static_cast<size_t>(ease);
    return i < std::size(kNames) ? kNames[i] : std::string_view("linear");
}

}  // namespace engine
