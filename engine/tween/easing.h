#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Easing curves of tweens: the classic in/out/in-out families. Every curve maps 0 to exactly 0
// and 1 to exactly 1; back and elastic overshoot in between.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutElastic) + 1;

// The eased value of a linear progress t; t is clamped to [0, 1].
[[nodiscard]] float evaluateEase(Ease ease, float t);
// "OutBack", "InOutSine", ... for dumps and the inspector; "?" for a value out of range.
[[nodiscard]] std::string_view easeName(Ease ease);

}  // namespace engine
