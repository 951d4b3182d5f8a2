#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_types.h"

namespace engine {

class TweenSystem;
struct TweenRecord;

// Refers to one tween and configures it, builder style:
//   tween::moveLocalY(t, 0, 0.5f).setEase(Ease::OutBack).setDelay(0.3f).onComplete(...);
// Every setter is a no-op once the tween has ended, so a kept handle is always safe to use.
// Settings that shape the start (delay, from, relative) are ignored once the tween has started:
// set them in the frame it was made (or while its delay runs).
class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(TweenSystem* system, std::uint32_t index, TweenId id)
        : system_(system), index_(index), id_(id) {}

    [[nodiscard]] TweenId id() const { return id_; }
    // Waiting for its delay or running (paused counts).
    [[nodiscard]] bool alive() const;
    explicit operator bool() const { return alive(); }

    TweenHandle& setEase(Ease ease);
    TweenHandle& setDelay(float seconds);
    // `cycles` plays in total (1: once; -1: forever). PingPong with an even count ends where it
    // started; Incremental adds the change once per cycle.
    TweenHandle& setLoops(int cycles, LoopType type = LoopType::Restart);
    // Runs on unscaled time: moves on while the time scale is 0 (pause and result screens).
    TweenHandle& setUnscaled(bool unscaled = true);
    // The target given is a change from the value at the start, not an end value.
    TweenHandle& setRelative(bool relative = true);
    // Starts from this value instead of the current one; shown on the target at once.
    TweenHandle& setFrom(float value);
    TweenHandle& setFrom(Vec3 value);
    TweenHandle& setFrom(Color value);
    // Binds the tween's life to an object or component: it is dropped when they are destroyed
    // and killed by tween::kill(object).
    TweenHandle& setOwner(GameObject& object);
    TweenHandle& setOwner(Component& component);
    TweenHandle& setPaused(bool paused);
    // Punch tweens: oscillations over the duration and how far (0..1) they swing back past the
    // start.
    TweenHandle& setPunch(int vibrato, float elasticity);

    // Once, when the delay is over. Then every frame: value tweens pass their value, the others
    // their eased progress through the current cycle. Complete: once, after the last cycle.
    TweenHandle& onStart(std::function<void()> fn);
    TweenHandle& onUpdate(std::function<void(float)> fn);
    TweenHandle& onUpdateInt(std::function<void(int)> fn);
    TweenHandle& onComplete(std::function<void()> fn);

    // Delay plus all cycles in seconds (infinity when looping forever; 0 once ended).
    [[nodiscard]] float totalDuration() const;
    [[nodiscard]] float delay() const;
    [[nodiscard]] bool unscaled() const;

    // Stops the tween where it is, without the complete callback.
    void kill();
    // Jumps to the end, with the update and complete callbacks.
    void complete();

  private:
    friend class TweenSystem;
    [[nodiscard]] TweenRecord* record() const;

    TweenSystem* system_ = nullptr;
    std::uint32_t index_ = 0;
    TweenId id_ = TweenId::None;
};

}  // namespace engine
