#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// One test of a transition. Bools and triggers use If / IfNot; ints and floats compare with the
// threshold.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = -1;  // index into the controller's parameters
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  // a state index, or any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // With exit time the transition waits until the state's normalized time reaches exitTime
    // (for looping clips below 1: that point of any loop).
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // blend time; sprites switch at once, kept for the data's sake
    // Any-state transitions only: whether they may restart the state they lead to.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
};

// Shared, read-only once built: parameters with their defaults, states with their clips, and the
// transitions between them. Many Animators may use one controller.
class AnimatorController {
  public:
    int addParameter(AnimatorParameter parameter);
    int addBool(std::string name, bool value = false);
    int addInt(std::string name, int value = 0);
    int addFloat(std::string name, float value = 0);
    int addTrigger(std::string name);
    // The first state added is the default state unless setDefaultState says otherwise.
    int addState(std::string name, AnimationClip clip, float speed = 1);
    void setDefaultState(int state) { defaultState_ = state; }
    AnimatorTransition& addTransition(int from, int to);
    AnimatorTransition& addAnyStateTransition(int to);
    // Appends a condition by parameter name; asserts that the parameter exists.
    AnimatorTransition& when(AnimatorTransition& t, std::string_view parameter,
                             AnimatorCondition::Mode mode, float threshold = 0);

    // -1 when absent.
    [[nodiscard]] int parameterIndex(std::string_view name) const;
    [[nodiscard]] int stateIndex(std::string_view name) const;
    [[nodiscard]] const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    [[nodiscard]] const std::vector<AnimatorState>& states() const { return states_; }
    [[nodiscard]] const std::vector<AnimatorTransition>& transitions() const {
        return transitions_;
    }
    [[nodiscard]] int defaultState() const { return defaultState_; }

  private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = -1;
};

}  // namespace engine
