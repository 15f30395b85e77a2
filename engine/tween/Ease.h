#pragma once
// Easing curves: map a tween's linear progress in [0, 1] to the eased progress.

#include <string_view>

namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The ease a tween gets when its caller names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the Back curves.
inline constexpr float kBackOvershoot = 1.70158f;

// Eased progress at t; 0 and 1 map to themselves, Back and Elastic overshoot in between.
float Evaluate(Ease ease, float t);

// "linear", "outQuad", "inOutBack" ... (case ignored). An unknown name logs a warning and gives
// the default ease.
Ease EaseFromName(std::string_view name);
// The name EaseFromName accepts for the ease, in lower camel case.
std::string_view EaseName(Ease ease);

}  // namespace engine
