#pragma once
// Easing curves for tweens and animation keys.
//
// The formulas are the usual ones (Penner). Every curve gives 0 at t = 0 and 1 at t = 1; the Back
// and Elastic curves overshoot in between. Where a caller names no ease, DefaultEase applies: a
// quadratic ease-out, which starts briskly and settles softly, the look the board views are built for.

#include <array>
#include <string_view>

namespace Engine::Tween {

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

inline constexpr Ease DefaultEase = Ease::OutQuad;

inline constexpr std::array AllEases{
    Ease::Linear,    Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,  Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

// The eased progress for t in [0, 1]; t outside is clamped.
[[nodiscard]] float Evaluate(Ease ease, float t);
[[nodiscard]] std::string_view ToString(Ease ease);

} // namespace Engine::Tween
