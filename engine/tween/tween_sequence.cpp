/*
 * Schedules tweens on one timeline by rewriting their delays; the TweenSystem then runs them like
 * its other tweens, and nothing here ticks. append, join and insert choose a position and pass it
 * to place(), which sets the delay and extends end_ where needed. append also records lastStart_,
 * which join reads.
 */
#include "engine/tween/tween_sequence.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace engine {

TweenSequence::TweenSequence(World& world, bool unscaled)
    : world_(&world), unscaled_(unscaled), start_(0) {
    start_ = now();
}

double TweenSequence::now() const {
    if (!world_) return 0;
    return unscaled_ ? world_->time().unscaledTime() : world_->time().time();
}

void TweenSequence::place(float at, TweenHandle& tween) {
    assert(world_ && "a sequence needs its world: construct it with TweenSequence(world)");
    if (!world_ || !tween.alive()) return;
    // The member's own delay counts from its place on the timeline.
    const float own = tween.delay();
    const float length = tween.totalDuration() - own;  // its cycles, before the delay changes
    // Turns a timeline position into a delay from now: a sequence made at 10, a place of 1, an own
    // delay of 0.2 and a clock at 10.5 give 0.7. A place already past comes out negative and is
    // clamped to 0 below.
    const double delay = start_ + at + own - now();
    tween.setUnscaled(unscaled_).setDelay(static_cast<float>(std::max(0.0, delay)));
    end_ = std::max(end_, at + own + length);
    members_.erase(std::remove_if(members_.begin(), members_.end(),
                                  [](const TweenHandle& h) { return !h.alive(); }),
                   members_.end());
    members_.push_back(tween);
}

TweenSequence& TweenSequence::append(TweenHandle tween) {
    const float at = end_;
    lastStart_ = at;
    place(at, tween);
    return *this;
}

// Leaves lastStart_ alone, so several joins in a row share one start.
TweenSequence& TweenSequence::join(TweenHandle tween) {
    place(lastStart_, tween);
    return *this;
}

// May move end_, so a later append follows the inserted tween if that one ends last.
TweenSequence& TweenSequence::insert(float seconds, TweenHandle tween) {
    place(std::max(0.0f, seconds), tween);
    return *this;
}

TweenSequence& TweenSequence::appendInterval(float seconds) {
    if (std::isfinite(end_)) end_ += std::max(0.0f, seconds);
    return *this;
}

TweenSequence& TweenSequence::appendCallback(std::function<void()> fn) {
    assert(world_ && "a sequence needs its world: construct it with TweenSequence(world)");
    if (!world_) return *this;
    return append(tween::delayedCall(*world_, 0, std::move(fn)));
}

void TweenSequence::kill() {
    for (TweenHandle& h : members_)
        h.kill();
    members_.clear();
}

bool TweenSequence::isPlaying() const {
    return std::any_of(members_.begin(), members_.end(),
                       [](const TweenHandle& h) { return h.alive(); });
}

}  // namespace engine
