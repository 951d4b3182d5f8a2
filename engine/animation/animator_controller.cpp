/*
 * Builds the tables an Animator plays from: parameters, states and transitions, each appended to
 * its own vector and known afterwards by index. Transitions store state indices and conditions
 * store parameter indices, so states and parameters must be added before whatever refers to them,
 * and nothing here removes or reorders entries. Broken preconditions are caught by asserts alone,
 * which vanish under NDEBUG, so code that reads outside data has to check names first.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cassert>

namespace engine {

// The typed helpers below all end here, so the unique-name check covers them too. The returned
// index stays valid because entries are only ever appended.
int AnimatorController::addParameter(AnimatorParameter parameter) {
    assert(parameterIndex(parameter.name) < 0 && "parameter names are unique in a controller");
    parameters_.push_back(std::move(parameter));
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::addBool(std::string name, bool value) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = value;
    return addParameter(std::move(p));
}

int AnimatorController::addInt(std::string name, int value) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Int;
    p.defaultInt = value;
    return addParameter(std::move(p));
}

int AnimatorController::addFloat(std::string name, float value) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = value;
    return addParameter(std::move(p));
}

int AnimatorController::addTrigger(std::string name) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Trigger;
    return addParameter(std::move(p));
}

int AnimatorController::addState(std::string name, AnimationClip clip, float speed) {
    assert(stateIndex(name) < 0 && "state names are unique in a controller");
    // Events fire in time order when one update passes several.
    std::stable_sort(
        clip.events.begin(), clip.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    states_.push_back({std::move(name), std::move(clip), speed});
    const int index = static_cast<int>(states_.size()) - 1;
    // True only while no default is set: the first state turns -1 into 0, and later states leave
    // the choice alone.
    if (defaultState_ < 0) defaultState_ = index;
    return index;
}

// The reference points into transitions_, so finish setting it up before adding another
// transition: growth may move the elements and leave it dangling.
AnimatorTransition& AnimatorController::addTransition(int from, int to) {
    assert(from >= 0 && from < static_cast<int>(states_.size()) && "unknown source state");
    assert(to >= 0 && to < static_cast<int>(states_.size()) && "unknown target state");
    AnimatorTransition& t = transitions_.emplace_back();
    t.from = from;
    t.to = to;
    return t;
}

AnimatorTransition& AnimatorController::addAnyStateTransition(int to) {
    assert(to >= 0 && to < static_cast<int>(states_.size()) && "unknown target state");
    AnimatorTransition& t = transitions_.emplace_back();
    t.from = AnimatorTransition::kAnyState;
    t.to = to;
    return t;
}

AnimatorTransition& AnimatorController::when(AnimatorTransition& t, std::string_view parameter,
                                             AnimatorCondition::Mode mode, float threshold) {
    // The name is resolved once, here; the stored condition carries the index instead of a string.
    const int index = parameterIndex(parameter);
    assert(index >= 0 && "a condition names a parameter of the controller");
    t.conditions.push_back({index, mode, threshold});
    return t;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
