#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

class AnimationSystem;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an AnimatorController on its object: holds the parameter values, the current state and
// its clip time, and follows the transitions. Advanced by the AnimationSystem each frame (scaled
// time, or unscaled time in UnscaledTime mode); speed 0 pauses clip time.
//
// Parameters the controller lacks, or of another type, are skipped without a word: set does
// nothing, get returns the default (false, 0). Each time the animator goes live it starts over
// from the default state with default parameters, unless keepStateOnDisable is set.
class Animator : public Behaviour<Animator> {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller)
        : controller_(std::move(controller)) {
        reserveValues();
    }
    // Copies (World::instantiate) carry the controller and settings; state, parameter values and
    // callbacks start fresh.
    Animator(const Animator& other)
        : Behaviour<Animator>(other),
          controller_(other.controller_),
          speed_(other.speed_),
          updateMode_(other.updateMode_),
          keepState_(other.keepState_) {
        reserveValues();
    }
    ~Animator() override;

    [[nodiscard]] const std::shared_ptr<const AnimatorController>& controller() const {
        return controller_;
    }
    // Restarts from the default state with default parameters.
    void setController(std::shared_ptr<const AnimatorController> controller);

    void setBool(std::string_view name, bool value);
    void setInt(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    // A trigger stays set until a transition uses it or resetTrigger clears it.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    [[nodiscard]] bool getBool(std::string_view name) const;
    [[nodiscard]] int getInt(std::string_view name) const;
    [[nodiscard]] float getFloat(std::string_view name) const;
    [[nodiscard]] bool hasParameter(std::string_view name) const;

    [[nodiscard]] float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    [[nodiscard]] AnimatorUpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    [[nodiscard]] bool keepStateOnDisable() const { return keepState_; }
    void setKeepStateOnDisable(bool keep) { keepState_ = keep; }

    // Empty without a controller.
    [[nodiscard]] std::string_view currentStateName() const;
    [[nodiscard]] bool isInState(std::string_view name) const { return currentStateName() == name; }
    // Clip time over clip length; grows past 1 on looping clips (the integer part counts loops).
    [[nodiscard]] float normalizedTime() const;
    // Jumps to a state at once (unknown names are logged and ignored).
    void play(std::string_view state, float normalizedTime = 0);

    // The sprite of the current frame, for the renderer (empty without frames).
    [[nodiscard]] std::string_view currentSprite() const;
    [[nodiscard]] int currentFrame() const { return frame_; }
    // Called whenever the current sprite changes, with the new sprite's name.
    void setOnFrameChanged(std::function<void(std::string_view)> fn) {
        onFrameChanged_ = std::move(fn);
    }
    // Clip events go to this callback and to every live component of the object that implements
    // AnimationEventReceiver.
    void setOnEvent(std::function<void(const AnimationEvent&)> fn) { onEvent_ = std::move(fn); }

    // Advances by `dt` seconds of the animator's clock (before speed). Normally called by the
    // AnimationSystem; tests and tools may call it directly.
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void inspect(Inspector& inspector) override;

  private:
    friend class AnimationSystem;

    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Runtime {
        AnimationSystem* system = nullptr;
        int slot = -1;
        bool begun = false;  // state set up since going live

        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
    };

    [[nodiscard]] const AnimatorParameter* parameter(std::string_view name,
                                                     AnimatorParameterType type, int& index) const;
    [[nodiscard]] const AnimatorState* state() const;
    void reset();
    void ensureValues();
    // Sized when made (a scene load), so that going live later (a pooled object shown mid-run)
    // fills the values without allocating.
    void reserveValues() {
        if (controller_) values_.reserve(controller_->parameters().size());
    }
    void enter(int state, float normalizedTime);
    void updateFrame();
    void fireEvents(double from, double to);
    void deliver(const AnimationEvent& e);
    [[nodiscard]] bool conditionsHold(const AnimatorTransition& t) const;
    [[nodiscard]] bool exitTimeReached(const AnimatorTransition& t, float before,
                                       float after) const;
    bool tryTransitions(float normalizedBefore, float normalizedAfter);

    std::shared_ptr<const AnimatorController> controller_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepState_ = false;
    std::function<void(std::string_view)> onFrameChanged_;
    std::function<void(const AnimationEvent&)> onEvent_;

    std::vector<Value> values_;
    int state_ = -1;
    double time_ = 0;  // seconds in the current state (clip time)
    int frame_ = -1;
    bool endEventsFired_ = false;
    std::uint64_t entries_ = 0;  // counts state entries: an event handler may switch states
    Runtime rt_;
};

}  // namespace engine
