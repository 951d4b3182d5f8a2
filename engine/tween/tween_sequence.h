#pragma once

#include <functional>
#include <vector>

#include "engine/tween/tween_handle.h"

namespace engine {

class World;

// Tweens played one after another (and side by side), on one clock. A member is placed on the
// sequence's timeline by giving it a delay, measured from the moment the sequence was made, so
// members may be added later (from a callback) and still start on time; one added after its
// place has passed starts at once. Members keep their own ease, loops and callbacks.
//   TweenSequence seq(world, /*unscaled=*/true);
//   seq.append(tween::floatTo(owner, strike.fill, 1, 0.5f)).append(tween::floatTo(...));
class TweenSequence {
  public:
    TweenSequence() = default;
    explicit TweenSequence(World& world, bool unscaled = false);

    // After everything appended so far.
    TweenSequence& append(TweenHandle tween);
    // At the same time as the last appended member.
    TweenSequence& join(TweenHandle tween);
    // At `seconds` from the sequence's start.
    TweenSequence& insert(float seconds, TweenHandle tween);
    TweenSequence& appendInterval(float seconds);
    TweenSequence& appendCallback(std::function<void()> fn);

    // Ends every member still waiting or running, without complete callbacks.
    void kill();
    // Some member is still waiting or running.
    [[nodiscard]] bool isPlaying() const;
    // Seconds from the start to the end of the last member (infinity if one loops forever).
    [[nodiscard]] float duration() const { return end_; }
    [[nodiscard]] bool unscaled() const { return unscaled_; }

  private:
    [[nodiscard]] double now() const;
    void place(float at, TweenHandle& tween);

    World* world_ = nullptr;
    bool unscaled_ = false;
    double start_ = 0;     // the sequence's clock when it was made
    float end_ = 0;        // end of the timeline so far
    float lastStart_ = 0;  // where the last appended member began
    std::vector<TweenHandle> members_;
};

}  // namespace engine
