/*
 * Runs a sprite state machine over a shared, read-only controller. The parameter values live in
 * values_, parallel to the controller's parameter list, and the playing state in state_, time_ and
 * frame_. Each update, advance() moves the time, fires the events passed, reports a changed frame
 * and then tries the transitions. Event and frame callbacks may call back into the Animator, so
 * entries_ counts state entries and lets the running update notice that its state was replaced.
 */
#include "engine/animation/animator.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Shared by all Animators in the process, so the missing system is logged once rather than per
// object.
std::atomic<bool> gWarnedNoSystem{false};
// Largest number of loops whose events one update replays (a long hitch on a short clip).
constexpr long kMaxLoopsPerUpdate = 64;
}  // namespace

Animator::~Animator() = default;

// Values are indexed by the old controller's parameters, so they are dropped before the new
// default state is entered. A null controller leaves the Animator without a state, and advance()
// then does nothing.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    reset();
}

// ---- Parameters ---------------------------------------------------------------------------------

void Animator::ensureValues() {
    // Only the count is compared, so values already set survive repeated calls. To get the
    // defaults back, values_ must be cleared first.
    if (!controller_ || values_.size() == controller_->parameters().size()) return;
    const auto& params = controller_->parameters();
    values_.resize(params.size());
    for (std::size_t i = 0; i < params.size(); ++i)
        values_[i] = {params[i].defaultFloat, params[i].defaultInt, params[i].defaultBool};
}

// Null for an unknown name or a different type, which is why the setters silently ignore such
// calls. The index may be set even when null is returned, so callers test the pointer.
const AnimatorParameter* Animator::parameter(std::string_view name, AnimatorParameterType type,
                                             int& index) const {
    if (!controller_) return nullptr;
    index = controller_->parameterIndex(name);
    if (index < 0) return nullptr;
    const AnimatorParameter& p = controller_->parameters()[static_cast<std::size_t>(index)];
    return p.type == type ? &p : nullptr;
}

void Animator::setBool(std::string_view name, bool value) {
    int i = -1;
    if (!parameter(name, AnimatorParameterType::Bool, i)) return;
    ensureValues();
    values_[static_cast<std::size_t>(i)].b = value;
}

void Animator::setInt(std::string_view name, int value) {
    int i = -1;
    if (!parameter(name, AnimatorParameterType::Int, i)) return;
    ensureValues();
    values_[static_cast<std::size_t>(i)].i = value;
}

void Animator::setFloat(std::string_view name, float value) {
    int i = -1;
    if (!parameter(name, AnimatorParameterType::Float, i)) return;
    ensureValues();
    values_[static_cast<std::size_t>(i)].f = value;
}

// The trigger stays set until a transition that tests it is taken, or until resetTrigger() or
// reset(). It is not tied to a single frame.
void Animator::setTrigger(std::string_view name) {
    int i = -1;
    if (!parameter(name, AnimatorParameterType::Trigger, i)) return;
    ensureValues();
    values_[static_cast<std::size_t>(i)].b = true;
}

void Animator::resetTrigger(std::string_view name) {
    int i = -1;
    if (!parameter(name, AnimatorParameterType::Trigger, i)) return;
    ensureValues();
    values_[static_cast<std::size_t>(i)].b = false;
}

bool Animator::getBool(std::string_view name) const {
    int i = -1;
    const AnimatorParameter* p = parameter(name, AnimatorParameterType::Bool, i);
    // Triggers share the b field with bools, so they can be read by the same getter.
    if (!p) p = parameter(name, AnimatorParameterType::Trigger, i);
    if (!p) return false;
    // A const getter cannot fill values_, so it falls back to the controller's default while they
    // are still empty.
    return static_cast<std::size_t>(i) < values_.size() ? values_[static_cast<std::size_t>(i)].b
                                                        : p->defaultBool;
}

int Animator::getInt(std::string_view name) const {
    int i = -1;
    const AnimatorParameter* p = parameter(name, AnimatorParameterType::Int, i);
    if (!p) return 0;
    return static_cast<std::size_t>(i) < values_.size() ? values_[static_cast<std::size_t>(i)].i
                                                        : p->defaultInt;
}

float Animator::getFloat(std::string_view name) const {
    int i = -1;
    const AnimatorParameter* p = parameter(name, AnimatorParameterType::Float, i);
    if (!p) return 0;
    return static_cast<std::size_t>(i) < values_.size() ? values_[static_cast<std::size_t>(i)].f
                                                        : p->defaultFloat;
}

bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}

// ---- State --------------------------------------------------------------------------------------

const AnimatorState* Animator::state() const {
    // state_ is -1 before a state is entered, for example when the controller has no default
    // state.
    if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->states().size()))
        return nullptr;
    return &controller_->states()[static_cast<std::size_t>(state_)];
}

std::string_view Animator::currentStateName() const {
    const AnimatorState* s = state();
    return s ? std::string_view(s->name) : std::string_view{};
}

float Animator::normalizedTime() const {
    const AnimatorState* s = state();
    if (!s) return 0;
    const float length = s->clip.length();
    // Counts passes rather than wrapping: a 0.5 s clip at 1.25 s gives 2.5, the middle of the
    // third pass. The exit-time tests rely on this.
    return length > 0 ? static_cast<float>(time_ / length) : 1.0f;  // an empty clip is done
}

// The view points into the controller's clip, so it must not be kept beyond the controller's life.
std::string_view Animator::currentSprite() const {
    const AnimatorState* s = state();
    if (!s || frame_ < 0 || frame_ >= static_cast<int>(s->clip.frames.size())) return {};
    return s->clip.frames[static_cast<std::size_t>(frame_)];
}

// Playing the state that is already active restarts it. A start of 0.5 begins halfway through the
// clip, and the events before that point are not fired. An unknown name is logged and leaves the
// current state running.
void Animator::play(std::string_view name, float normalized) {
    const int index = controller_ ? controller_->stateIndex(name) : -1;
    if (index < 0) {
        spdlog::error("Animator on '{}' has no state '{}' to play", gameObject().path(), name);
        return;
    }
    ensureValues();
    enter(index, normalized);
}

void Animator::reset() {
    // Without this, ensureValues() would see a matching count and keep the old values instead of
    // the defaults.
    values_.clear();
    state_ = -1;
    time_ = 0;
    frame_ = -1;
    if (!controller_) return;
    ensureValues();
    if (controller_->defaultState() >= 0) enter(controller_->defaultState(), 0);
}

void Animator::enter(int index, float normalized) {
    state_ = index;
    const AnimatorState* s = state();
    time_ = s ? static_cast<double>(std::max(normalized, 0.0f)) * s->clip.length() : 0.0;
    endEventsFired_ = false;
    // No valid frame index is -1, so the first frame of the new state is reported even if its
    // index equals the old one.
    frame_ = -1;
    // Raised before updateFrame(), whose callback may itself enter another state; advance()
    // compares the counter to detect either case.
    ++entries_;
    updateFrame();
}

void Animator::updateFrame() {
    const AnimatorState* s = state();
    if (!s || s->clip.frames.empty() || s->clip.frameRate <= 0) return;
    const int n = static_cast<int>(s->clip.frames.size());
    // At 12 frames per second, 0.7 s gives 8.4, so raw is 8. With six frames a looping clip shows
    // 8 % 6 = 2, and a one-shot clip holds its last frame, 5.
    const auto raw = static_cast<long long>(std::floor(time_ * s->clip.frameRate));
    const int index = s->clip.loop ? static_cast<int>(raw % n)
                                   : static_cast<int>(std::min<long long>(raw, n - 1));
    if (index == frame_) return;
    // Stored before the callback, so a listener that asks for currentSprite() already gets the new
    // sprite.
    frame_ = index;
    if (onFrameChanged_) onFrameChanged_(s->clip.frames[static_cast<std::size_t>(index)]);
}

// ---- Advancing ----------------------------------------------------------------------------------

void Animator::advance(float dt) {
    // Held for the whole update: a handler may swap the controller.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const AnimatorState* s = state();
    if (!s) return;
    // Taken before time_ moves: exitTimeReached() needs both ends of the step.
    const float before = normalizedTime();
    const double step = static_cast<double>(dt) * speed_ * s->speed;
    const std::uint64_t entry = entries_;
    // With a step of zero or less, time stands still and no events fire, yet transitions are still
    // tried, so a paused Animator keeps reacting to its parameters.
    if (step > 0) {
        const double from = time_;
        time_ += step;
        fireEvents(from, time_);
        // A handler may have entered another state, disabled the Animator or swapped the
        // controller. What remains of this update would then apply the old state's step to the new
        // one, so it stops.
        if (entry != entries_ || !isActiveAndEnabled() || controller_ != keep) return;
        updateFrame();
        // Checked again because updateFrame() has run the frame callback.
        if (entry != entries_ || !isActiveAndEnabled() || controller_ != keep) return;
    }
    tryTransitions(before, normalizedTime());
}

// Needs a current state, which advance() has checked. Times count from entry into the state and
// keep growing over the loops.
void Animator::fireEvents(double from, double to) {
    const AnimationClip& clip = state()->clip;
    const double length = clip.length();
    if (clip.events.empty() || length <= 0) return;
    const std::uint64_t entry = entries_;
    // Tested after each delivery, since a handler that calls play() or disables the Animator makes
    // the remaining events of this clip obsolete.
    const auto stillHere = [&] { return entry == entries_ && isActiveAndEnabled(); };

    if (!clip.loop) {
        for (const AnimationEvent& e : clip.events) {
            // Events placed outside the clip are moved to its nearest end: in a 0.5 s clip, one at
            // 0.8 s counts as 0.5 s.
            const double t = std::clamp(static_cast<double>(e.time), 0.0, length);
            // An event at the very end fires once, when the clip gets there.
            const bool atEnd = t >= length && to >= length && !endEventsFired_;
            if (from <= t && (t < to || atEnd)) {
                deliver(e);
                if (!stillHere()) return;
            }
        }
        if (to >= length) endEventsFired_ = true;
        return;
    }
    long first = static_cast<long>(std::floor(from / length));
    const long last = static_cast<long>(std::floor(to / length));
    // Keeps a long hitch from replaying everything: a step from loop 0 to loop 200 starts at loop
    // 136, and the events of the earlier loops are dropped.
    first = std::max(first, last - kMaxLoopsPerUpdate);
    for (long k = first; k <= last; ++k) {
        const double base = static_cast<double>(k) * length;
        for (const AnimationEvent& e : clip.events) {
            const double t = base + std::clamp(static_cast<double>(e.time), 0.0, length);
            // For a 0.5 s clip stepping from 0.4 to 0.6, an event at 0.05 is tried at 0.05 and
            // 0.55, and only the second fires. The upper bound is exclusive: an event inside the
            // clip that falls exactly on `to` is left for the next update, which starts there.
            if (t >= from && t < to) {
                deliver(e);
                if (!stillHere()) return;
            }
        }
    }
}

void Animator::deliver(const AnimationEvent& e) {
    if (onEvent_) onEvent_(e);
    // Index loop: a receiver may add components.
    for (std::size_t i = 0; i < gameObject().components().size(); ++i) {
        // Asked again for each component, as a receiver may deactivate the object and the ones
        // after it should then hear nothing.
        if (!gameObject().activeInHierarchy()) return;
        Component& c = *gameObject().components()[i];
        if (!c.isActiveAndEnabled()) continue;
        // Component and the receiver interface are separate bases of the same object, so only a
        // dynamic cast can get from one to the other.
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(&c)) r->onAnimationEvent(e);
    }
}

// All conditions must hold. A transition without any holds at once, so one with only an exit time
// fires when that time comes.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    using Mode = AnimatorCondition::Mode;
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameter < 0 || static_cast<std::size_t>(c.parameter) >= values_.size())
            return false;
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        const AnimatorParameterType type =
            controller_->parameters()[static_cast<std::size_t>(c.parameter)].type;
        bool ok = false;
        switch (type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                // Only IfNot asks for false; every other mode on a bool or trigger is read as "is
                // set".
                ok = c.mode == Mode::IfNot ? !v.b : v.b;
                break;
            case AnimatorParameterType::Int: {
                // Thresholds are stored as floats and rounded for integers: 2.6 becomes 3, so
                // Greater first holds at 4.
                const int thr = static_cast<int>(std::lround(c.threshold));
                switch (c.mode) {
                    case Mode::Greater:
                        ok = v.i > thr;
                        break;
                    case Mode::Less:
                        ok = v.i < thr;
                        break;
                    case Mode::Equals:
                        ok = v.i == thr;
                        break;
                    case Mode::NotEqual:
                        ok = v.i != thr;
                        break;
                    case Mode::If:
                        ok = v.i != 0;
                        break;
                    case Mode::IfNot:
                        ok = v.i == 0;
                        break;
                }
                break;
            }
            case AnimatorParameterType::Float:
                switch (c.mode) {
                    case Mode::Greater:
                        ok = v.f > c.threshold;
                        break;
                    case Mode::Less:
                        ok = v.f < c.threshold;
                        break;
                    case Mode::Equals:
                        ok = v.f == c.threshold;
                        break;
                    case Mode::NotEqual:
                        ok = v.f != c.threshold;
                        break;
                    case Mode::If:
                        ok = v.f != 0;
                        break;
                    case Mode::IfNot:
                        ok = v.f == 0;
                        break;
                }
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::exitTimeReached(const AnimatorTransition& t, float before, float after) const {
    const AnimatorState* s = state();
    // Exit times of 1 or more count whole passes since entry: 2.0 waits for two loops.
    if (!s->clip.loop || t.exitTime >= 1.0f) return after >= t.exitTime;
    // Looping, exit point inside a loop: it counts each time a loop passes that point.
    const double next = std::floor(static_cast<double>(before) - t.exitTime) + 1.0 + t.exitTime;
    return next <= after;
}

// Takes at most one transition per update, the first that qualifies, so the order in the
// controller is the priority. The new state starts at time 0 and first advances in the next
// update.
bool Animator::tryTransitions(float before, float after) {
    const auto& transitions = controller_->transitions();
    for (int pass = 0; pass < 2; ++pass) {
        // Any-state transitions first, then the current state's, each in the order given.
        for (const AnimatorTransition& t : transitions) {
            if (pass == 0) {
                if (t.from != AnimatorTransition::kAnyState) continue;
                // Otherwise a bool that stays true would restart its target state on every update.
                if (t.to == state_ && !t.canTransitionToSelf) continue;
            } else if (t.from != state_) {
                continue;
            }
            if (t.hasExitTime && !exitTimeReached(t, before, after)) continue;
            if (!conditionsHold(t)) continue;
            // Only the taken transition uses up its triggers; those tested by rejected ones stay
            // set. They are cleared before enter(), so a trigger set again by the frame callback
            // is not lost.
            for (const AnimatorCondition& c : t.conditions)
                if (controller_->parameters()[static_cast<std::size_t>(c.parameter)].type ==
                    AnimatorParameterType::Trigger)
                    values_[static_cast<std::size_t>(c.parameter)].b = false;  // used up
            enter(t.to, 0);
            return true;
        }
    }
    return false;
}

// ---- Life cycle ---------------------------------------------------------------------------------

void Animator::onEnable() {
    if (!rt_.system) rt_.system = world().system<AnimationSystem>();
    if (rt_.system) {
        rt_.system->add(*this);
    } else if (!gWarnedNoSystem.exchange(true)) {
        spdlog::warn("Animator on '{}' does not advance: the world has no AnimationSystem",
                     gameObject().path());
    }
    // With keepState_ a re-enabled Animator resumes where it stopped, and only its first enabling
    // resets it. Without it, each enabling returns to the default state and the default parameter
    // values.
    if (!keepState_ || !rt_.begun) reset();
    rt_.begun = true;
}

void Animator::onDisable() {
    if (rt_.system) rt_.system->remove(*this);
}

void Animator::onDestroy() {
    // Has no effect if onDisable() already took this Animator off the list.
    if (rt_.system) rt_.system->remove(*this);
}

void Animator::inspect(Inspector& in) {
    in.field("speed", speed_);
    // State, time and sprite are handed over as local copies, so a change made to them by the
    // inspector does not reach the Animator. Speed and the parameter values are passed as the
    // members themselves.
    std::string stateName(currentStateName());
    in.field("state", stateName);
    float normalized = normalizedTime();
    in.field("normalizedTime", normalized);
    std::string sprite(currentSprite());
    in.field("sprite", sprite);
    if (!controller_) return;
    // Guarantees one value per parameter, so the loop can index values_ without a range check.
    ensureValues();
    const auto& params = controller_->parameters();
    for (std::size_t i = 0; i < params.size(); ++i) {
        Value& v = values_[i];
        switch (params[i].type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                in.field(params[i].name, v.b);
                break;
            case AnimatorParameterType::Int:
                in.field(params[i].name, v.i);
                break;
            case AnimatorParameterType::Float:
                in.field(params[i].name, v.f);
                break;
        }
    }
}

}  // namespace engine
