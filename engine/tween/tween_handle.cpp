/*
 * Turns a handle's slot index and tween id into the live record behind it and edits that record in
 * place. The setters and getters go through record(), which asks the TweenSystem afresh on every
 * call, so no record pointer is kept between calls. kill() and complete() pass the id to the
 * system instead. Without a live record a setter does nothing and still returns the handle, so
 * call chains hold together after the tween has ended.
 */
#include "engine/tween/tween_handle.h"

#include <limits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_system.h"

namespace engine {

// find() compares the id as well as the slot, so a handle whose slot has since gone to another
// tween gets null rather than that tween's record.
TweenRecord* TweenHandle::record() const {
    return system_ ? system_->find(index_, id_) : nullptr;
}

bool TweenHandle::alive() const {
    return record() != nullptr;
}

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (auto* r = record()) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (auto* r = record(); r && r->state == TweenRecord::State::Waiting) {
        // A negative or NaN delay fails the test and becomes 0.
        r->delay = seconds > 0 ? seconds : 0;
    }
    return *this;
}

TweenHandle& TweenHandle::setLoops(int cycles, LoopType type) {
    if (auto* r = record()) {
        // Negative counts become -1, the endless marker, and 0 becomes 1: setLoops(-5) loops
        // forever, setLoops(0) plays once.
        r->loops = cycles < 0 ? -1 : (cycles == 0 ? 1 : cycles);
        r->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::setUnscaled(bool unscaled) {
    if (auto* r = record()) r->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::setRelative(bool relative) {
    if (auto* r = record(); r && r->state == TweenRecord::State::Waiting) r->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::setFrom(float value) {
    if (auto* r = record(); r && r->state == TweenRecord::State::Waiting) {
        // Fills all four components so that the value is there whichever axis or channel the
        // tween's mask selects; whole-number tweens read ifrom instead.
        for (float& f : r->from)
            f = value;
        r->ifrom = value;
        r->fromSet = true;
        system_->applyFrom(*r);
    }
    return *this;
}

TweenHandle& TweenHandle::setFrom(Vec3 value) {
    if (auto* r = record(); r && r->state == TweenRecord::State::Waiting) {
        r->from[0] = value.x;
        r->from[1] = value.y;
        r->from[2] = value.z;
        r->fromSet = true;
        system_->applyFrom(*r);
    }
    return *this;
}

TweenHandle& TweenHandle::setFrom(Color value) {
    if (auto* r = record(); r && r->state == TweenRecord::State::Waiting) {
        r->from[0] = value.r;
        r->from[1] = value.g;
        r->from[2] = value.b;
        r->from[3] = value.a;
        r->fromSet = true;
        system_->applyFrom(*r);
    }
    return *this;
}

TweenHandle& TweenHandle::setOwner(GameObject& object) {
    if (auto* r = record()) system_->bindObject(*r, &object);
    return *this;
}

TweenHandle& TweenHandle::setOwner(Component& component) {
    if (auto* r = record()) {
        // Bound to the component's object as well, so that a kill by object also finds this tween.
        system_->bindObject(*r, &component.gameObject());
        system_->bindComponent(*r, &component);
    }
    return *this;
}

TweenHandle& TweenHandle::setPaused(bool paused) {
    if (auto* r = record()) r->paused = paused;
    return *this;
}

TweenHandle& TweenHandle::setPunch(int vibrato, float elasticity) {
    if (auto* r = record()) {
        r->vibrato = vibrato > 0 ? vibrato : 1;
        r->elasticity = elasticity < 0 ? 0 : (elasticity > 1 ? 1 : elasticity);
    }
    return *this;
}

TweenHandle& TweenHandle::onStart(std::function<void()> fn) {
    if (auto* r = record()) r->onStart = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::onUpdate(std::function<void(float)> fn) {
    if (auto* r = record()) r->onUpdate = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::onUpdateInt(std::function<void(int)> fn) {
    if (auto* r = record()) r->onUpdateInt = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (auto* r = record()) r->onComplete = std::move(fn);
    return *this;
}

float TweenHandle::totalDuration() const {
    const auto* r = record();
    if (!r) return 0;
    if (r->loops < 0) return std::numeric_limits<float>::infinity();
    // A delay of 0.3 with three cycles of 0.5 gives 1.8.
    return r->delay + r->duration * static_cast<float>(r->loops);
}

float TweenHandle::delay() const {
    const auto* r = record();
    return r ? r->delay : 0.0f;
}

bool TweenHandle::unscaled() const {
    const auto* r = record();
    return r && r->unscaled;
}

void TweenHandle::kill() {
    if (system_) system_->kill(id_);
}

void TweenHandle::complete() {
    if (system_) system_->complete(id_);
}

}  // namespace engine
