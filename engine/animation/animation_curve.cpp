/*
 * Keeps keyframes sorted by time and interpolates between the two around a requested time.
 * Evaluation first folds the time into the keyed range by the wrap mode, then finds the segment by
 * binary search, which relies on that order.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void AnimationCurve::addKey(Key key) {
    // Searching past equal times puts the new key after those already there, as the constructor's
    // stable sort would.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::wrapTime(float time) const {
    const float start = startTime(), end = endTime();
    const float length = end - start;
    if (length <= 0) return start;
    const bool before = time < start;
    if (!before && time <= end) return time;
    const WrapMode mode = before ? preWrapMode : postWrapMode;
    switch (mode) {
        case WrapMode::Clamp:
            return before ? start : end;
        case WrapMode::Loop: {
            // fmod keeps the sign of its first argument, so times before the start need one length
            // added: with keys from 1 to 3, time 0 gives -1, then 1, and returns 2.
            float local = std::fmod(time - start, length);
            if (local < 0) local += length;
            return start + local;
        }
        case WrapMode::PingPong: {
            // A cycle runs there and back, with its second half mirrored: with keys from 1 to 3,
            // time 4 gives 3, mirrored to 1, and returns 2.
            float local = std::fmod(time - start, 2 * length);
            if (local < 0) local += 2 * length;
            return start + (local <= length ? local : 2 * length - local);
        }
    }
    return time;
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_.front().value;
    const float t = wrapTime(time);
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The checks above leave t strictly inside the range, so next has a predecessor and is not
    // end(). Of keys sharing a time, the last starts the segment, giving a step.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Hermite basis; the slopes are per unit of time, so they scale with the segment's span.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
