#pragma once

#include <vector>

namespace engine {

// A curve of keyframes (time, value and the slopes into and out of each key), evaluated as
// cubic Hermite segments. Before the first and after the last key the curve clamps, loops or
// goes back and forth (ping-pong), as its wrap modes say. A curve without keys is 0; one key
// is its value everywhere.
class AnimationCurve {
  public:
    enum class WrapMode { Clamp, Loop, PingPong };

    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    // Keys are sorted by time; keys at equal times keep their given order.
    explicit AnimationCurve(std::vector<Key> keys);

    // From (t0, v0) to (t1, v1), easing in and out (flat slopes at both ends).
    [[nodiscard]] static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    // A straight line from (t0, v0) to (t1, v1).
    [[nodiscard]] static AnimationCurve linear(float t0, float v0, float t1, float v1);

    void addKey(Key key);
    [[nodiscard]] const std::vector<Key>& keys() const { return keys_; }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    [[nodiscard]] float evaluate(float time) const;
    // Time of the first and last key (0 without keys).
    [[nodiscard]] float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    [[nodiscard]] float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  private:
    [[nodiscard]] float wrapTime(float time) const;
    std::vector<Key> keys_;
};

}  // namespace engine
