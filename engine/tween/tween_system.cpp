/*
 * Runs a world's tweens from pooled records: create() takes a slot from free_ and lists it in
 * active_, frame() advances the listed records, and sweep() returns dead ones to free_. A record
 * goes from Waiting through begin() to Running, and from there to Dead by finish() or a kill.
 * Values pass from applyProgress() or finish() through write() to applyValue(), which changes the
 * target before the update callback fires. Callbacks may kill the tween they belong to, so the
 * code checks alive() again after firing one and before going on with the record.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_handle.h"

namespace engine {

namespace {

// A loop whose cycles are shorter than a frame completes at most this many per frame; the rest
// of the time is dropped instead of spinning.
constexpr int kMaxCyclesPerFrame = 64;

// Exact at both ends: a*(1-e) + b*e gives b itself for e == 1 and a itself for e == 0.
float mix(float a, float b, float e) {
    return a * (1 - e) + b * e;
}

// Punch offset factor at linear progress t: `vibrato` swings that fade out linearly; the swings
// back past the start are scaled by elasticity.
float punchFactor(float t, int vibrato, float elasticity) {
    // With vibrato 10 and elasticity 0.5, t = 0.025 is the first peak, 1 * 0.975, and t = 0.075
    // the first swing back, -1 * 0.5 * 0.925 = -0.4625.
    float s = std::sin(2 * kPi * static_cast<float>(vibrato) * t);
    if (s < 0) s *= elasticity;
    return s * (1 - t);
}

// Calls a callback moved out of its record, so that the callback may replace or kill it; it is
// moved back unless it was replaced meanwhile. Moving a std::function never allocates.
template <class Fn, class... Args>
void fire(TweenRecord& r, Fn TweenRecord::*slot, Args... args) {
    if (!(r.*slot)) return;
    Fn fn = std::move(r.*slot);
    fn(args...);
    // A Free record was swept while the callback ran; putting the callback back would leave its
    // captures in an empty slot.
    if (!(r.*slot) && r.state != TweenRecord::State::Free) r.*slot = std::move(fn);
}

}  // namespace

TweenSystem::TweenSystem(World& world, std::size_t reserve) : world_(world) {
    // Rounds up to whole blocks and makes at least one: a reserve of 0 gives one block, kBlockSize
    // + 1 gives two.
    const std::size_t blocks = std::max<std::size_t>(1, (reserve + kBlockSize - 1) / kBlockSize);
    active_.reserve(blocks * kBlockSize);
    free_.reserve(blocks * kBlockSize);
    for (std::size_t i = 0; i < blocks; ++i)
        grow();
}

TweenSystem::~TweenSystem() = default;

// The system is added to the world on first request, so later calls find the same one.
TweenSystem& TweenSystem::of(World& world) {
    if (auto* s = world.system<TweenSystem>()) return *s;
    return world.addSystem<TweenSystem>(world);
}

void TweenSystem::grow() {
    // Slot indices run on across blocks, so the new block's first slot is the number of slots that
    // existed before it.
    const auto base = static_cast<std::uint32_t>(blocks_.size() * kBlockSize);
    blocks_.push_back(std::make_unique<Block>());
    // Pushed in reverse so that the lowest index is handed out first.
    for (std::uint32_t i = kBlockSize; i-- > 0;)
        free_.push_back(base + i);
    // Keeps room in active_ for as many entries as there are slots, so that the push_back in
    // create() need not allocate.
    if (active_.capacity() < blocks_.size() * kBlockSize)
        active_.reserve(blocks_.size() * kBlockSize);
}

// Takes a slot whose record is in its default state, either new from grow() or reset by sweep(),
// and so fills in just the fields that differ. The tween starts as Waiting even without a delay;
// the value it starts from is read later, in begin().
TweenHandle TweenSystem::create(TweenKind kind, float duration, GameObject* object,
                                const void* key) {
    if (free_.empty()) grow();
    const std::uint32_t index = free_.back();
    free_.pop_back();
    TweenRecord& r = at(index);
    r.id = static_cast<TweenId>(nextId_++);
    r.state = TweenRecord::State::Waiting;
    r.kind = kind;
    r.ease = defaultEase_;
    // An infinite or NaN duration becomes 0, as does a negative one, so advance() can divide and
    // compare without meeting them.
    r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    // frame() compares this with the current frame number to give a new tween no time in the frame
    // that made it.
    r.createdFrame = world_.time().frameCount();
    bindObject(r, object);
    r.key = key;
    active_.push_back(index);
    return TweenHandle(this, index, r.id);
}

// A handle made by another world's system gives null, since its index would point at an unrelated
// slot here.
TweenRecord* TweenSystem::recordOf(const TweenHandle& handle) {
    return handle.system_ == this ? find(handle.index_, handle.id_) : nullptr;
}

TweenRecord* TweenSystem::find(std::uint32_t index, TweenId id) {
    if (id == TweenId::None || index >= blocks_.size() * kBlockSize) return nullptr;
    TweenRecord& r = at(index);
    // The id rejects a slot that was reused, and alive() rejects a tween that has ended but is not
    // swept yet.
    return r.id == id && r.alive() ? &r : nullptr;
}

const TweenRecord* TweenSystem::find(std::uint32_t index, TweenId id) const {
    if (id == TweenId::None || index >= blocks_.size() * kBlockSize) return nullptr;
    const TweenRecord& r = at(index);
    return r.id == id && r.alive() ? &r : nullptr;
}

// Ends a tween without freeing it: the slot stays in active_ until sweep(), so kills are allowed
// while frame() is walking the list. The early return keeps componentBound_ from being lowered
// twice for one tween.
void TweenSystem::markDead(TweenRecord& r) {
    if (!r.alive()) return;
    if (r.bindsComponent) --componentBound_;
    r.state = TweenRecord::State::Dead;
    dirty_ = true;
}

bool TweenSystem::kill(TweenId id) {
    for (std::uint32_t index : active_) {
        TweenRecord& r = at(index);
        if (r.id == id && r.alive()) {
            markDead(r);
            return true;
        }
    }
    return false;
}

std::size_t TweenSystem::killKey(const void* key) {
    // Tweens without a key hold null, so matching on null would end all of them.
    if (!key) return 0;
    std::size_t n = 0;
    for (std::uint32_t index : active_) {
        TweenRecord& r = at(index);
        if (r.alive() && r.key == key) {
            markDead(r);
            ++n;
        }
    }
    return n;
}

std::size_t TweenSystem::killObject(const GameObject* object) {
    if (!object) return 0;
    std::size_t n = 0;
    for (std::uint32_t index : active_) {
        TweenRecord& r = at(index);
        if (r.alive() && r.object == object) {
            markDead(r);
            ++n;
        }
    }
    return n;
}

std::size_t TweenSystem::killAll() {
    std::size_t n = 0;
    for (std::uint32_t index : active_) {
        TweenRecord& r = at(index);
        if (r.alive()) {
            markDead(r);
            ++n;
        }
    }
    return n;
}

bool TweenSystem::isTweeningKey(const void* key) const {
    if (!key) return false;
    return std::any_of(active_.begin(), active_.end(), [&](std::uint32_t i) {
        const TweenRecord& r = at(i);
        return r.alive() && r.key == key;
    });
}

bool TweenSystem::isTweeningObject(const GameObject* object) const {
    if (!object) return false;
    return std::any_of(active_.begin(), active_.end(), [&](std::uint32_t i) {
        const TweenRecord& r = at(i);
        return r.alive() && r.object == object;
    });
}

// Scans by id alone, for callers that hold no slot index; find() is the direct lookup.
bool TweenSystem::alive(TweenId id) const {
    return std::any_of(active_.begin(), active_.end(), [&](std::uint32_t i) {
        const TweenRecord& r = at(i);
        return r.id == id && r.alive();
    });
}

// Counts live records, since active_ may still hold dead ones waiting for the sweep.
std::size_t TweenSystem::activeCount() const {
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(),
                                                  [&](std::uint32_t i) { return at(i).alive(); }));
}

// Works on a paused tween too, and ends an endless loop at the end of its current cycle. The
// record is then dead but keeps its slot until the next sweep.
bool TweenSystem::complete(TweenId id) {
    for (std::uint32_t index : active_) {
        TweenRecord& r = at(index);
        if (r.id != id || !r.alive()) continue;
        if (r.state == TweenRecord::State::Waiting) {
            // A waiting tween has to begin first: that reads its start value and resolves a
            // relative target, both of which finish() needs. Its onStart therefore fires as well.
            begin(r);
            // onStart may have killed the tween; it was found, so the result is still true, but
            // nothing is written and onComplete does not fire.
            if (!r.alive()) return true;
        }
        finish(r);
        return true;
    }
    return false;
}

// ---- Frame ------------------------------------------------------------------------------------

void TweenSystem::frame(float dt) {
    const float unscaledDt = world_.time().unscaledDeltaTime();
    const std::int64_t frameNo = world_.time().frameCount();
    inPass_ = true;
    // Index loop: callbacks may create tweens, which join this pass (with no time yet).
    for (std::size_t i = 0; i < active_.size(); ++i) {
        TweenRecord& r = at(active_[i]);
        if (!r.alive() || r.paused) continue;
        // A tween made in frame 100 gets a step of 0 if it is reached in frame 100, so without a
        // delay it shows its start value, and it begins to move in frame 101.
        const float step = r.createdFrame == frameNo ? 0.0f : (r.unscaled ? unscaledDt : dt);
        advance(r, step);
    }
    inPass_ = false;
    // Sweeping waits until the loop is over: it shifts the entries of active_ and frees slots for
    // reuse, which would upset the index loop.
    sweep();
}

// Compacts active_ in place and keeps the order of the survivors: with 7 dead, [4, 7, 2] becomes
// [4, 2] and 7 goes back to free_.
void TweenSystem::sweep() {
    if (!dirty_) return;
    dirty_ = false;
    std::size_t w = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t index = active_[i];
        TweenRecord& r = at(index);
        if (r.state == TweenRecord::State::Dead) {
            // Reset in place: releases the callbacks' captures and keeps the slot's storage.
            r = TweenRecord{};
            free_.push_back(index);
        } else {
            active_[w++] = index;
        }
    }
    active_.resize(w);
}

void TweenSystem::advance(TweenRecord& r, float dt) {
    if (r.state == TweenRecord::State::Waiting) {
        // Counted up like the cycles, so that a delay of d and a tween of duration d end in the
        // same frame (a sequence relies on it).
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return;
        // The time left over goes into the first cycle: with a delay of 0.3 and 0.32 elapsed, the
        // tween starts 0.02 in.
        dt = r.delayElapsed - r.delay;
        begin(r);
        // onStart runs inside begin() and may have killed the tween.
        if (!r.alive()) return;
    }
    r.elapsed += dt;
    int cycles = 0;
    // One step may cover several cycles: with a duration of 0.5, three loops and 1.2 elapsed, two
    // cycles are counted off and 0.2 is left, a progress of 0.4. A duration of 0 passes this test
    // at once, so a single-cycle tween finishes in the step that begins it.
    while (r.elapsed >= r.duration) {
        // With loops at -1 this stays false, so an endless tween leaves the loop by running out of
        // time or by the cycle cap.
        const bool last = r.loops >= 0 && r.cycle + 1 >= r.loops;
        if (last) {
            finish(r);
            return;
        }
        r.elapsed -= r.duration;
        ++r.cycle;
        if (++cycles >= kMaxCyclesPerFrame) {
            // Keeps the phase within the cycle and drops the whole cycles. An endless tween of
            // duration 0 ends up here each step and is drawn at progress 1.
            r.elapsed = r.duration > 0 ? std::fmod(r.elapsed, r.duration) : 0.0f;
            break;
        }
    }
    applyProgress(r, r.duration > 0 ? r.elapsed / r.duration : 1.0f);
}

// Reads the target's current value into from. All components are read, whatever the mask;
// applyValue() applies the mask when it writes. Single numbers such as a z angle or a float go
// into from[0], where applyValue() expects them.
void TweenSystem::capture(TweenRecord& r) {
    Vec3 v{};
    switch (r.kind) {
        case TweenKind::Position:
            v = r.transform->position();
            break;
        case TweenKind::LocalPosition:
        case TweenKind::PunchPosition:
            v = r.transform->localPosition();
            break;
        case TweenKind::RotationZ:
            v.x = r.transform->rotationZ();
            break;
        case TweenKind::LocalRotationZ:
            v.x = r.transform->localEulerAngles().z;
            break;
        case TweenKind::LocalEuler:
            v = r.transform->localEulerAngles();
            break;
        case TweenKind::LocalScale:
        case TweenKind::PunchScale:
            v = r.transform->localScale();
            break;
        case TweenKind::ColorRef:
        case TweenKind::ColorAccess: {
            const Color c = r.kind == TweenKind::ColorRef ? *r.colorRef : r.getColor();
            r.from[0] = c.r;
            r.from[1] = c.g;
            r.from[2] = c.b;
            r.from[3] = c.a;
            return;
        }
        case TweenKind::FloatRef:
            v.x = *r.floatRef;
            break;
        case TweenKind::FloatAccess:
            v.x = r.getFloat ? r.getFloat() : 0.0f;
            break;
        case TweenKind::Delay:
        case TweenKind::Value:
        case TweenKind::ValueInt:
            return;  // their start is given
    }
    r.from[0] = v.x;
    r.from[1] = v.y;
    r.from[2] = v.z;
}

// Runs when the delay is over, not at creation, so a delayed tween starts from where its target is
// by then. The start value has to be known before a relative target can be resolved: a start of 2
// and a change of 3 give a target of 5.
void TweenSystem::begin(TweenRecord& r) {
    if (!r.fromSet) capture(r);
    // A punch keeps its strength in `to`, already an offset from the start, so adding the start
    // would distort it.
    const bool punch = r.kind == TweenKind::PunchScale || r.kind == TweenKind::PunchPosition;
    if (r.relative && !punch) {
        for (int i = 0; i < 4; ++i)
            r.to[i] += r.from[i];
        r.ito += r.ifrom;
    }
    // Set before onStart fires, so setDelay, setFrom and setRelative called from that callback are
    // ignored.
    r.state = TweenRecord::State::Running;
    fire(r, &TweenRecord::onStart);
}

void TweenSystem::applyProgress(TweenRecord& r, float t) {
    const bool back = r.loopType == LoopType::PingPong && (r.cycle % 2) == 1;
    // Mirrored before the ease is applied, so the way back retraces the same curve: a quarter into
    // cycle 1 is evaluated at 0.75.
    const float linear = back ? 1 - t : t;
    const bool punch = r.kind == TweenKind::PunchScale || r.kind == TweenKind::PunchPosition;
    write(r, punch ? linear : evaluateEase(r.ease, linear), linear);
}

void TweenSystem::finish(TweenRecord& r) {
    // The exact end of the last cycle: the start again after an odd number of returns.
    const bool back = r.loopType == LoopType::PingPong && (r.cycle % 2) == 1;
    // Passes 0 or 1 directly instead of going through the ease, so the end value does not depend
    // on the curve.
    write(r, back ? 0.0f : 1.0f, back ? 0.0f : 1.0f);
    // The update callback may have killed the tween, and a killed tween gets no onComplete.
    if (!r.alive()) return;
    // Dead before onComplete fires, so the callback sees the tween as ended, and a kill by key or
    // object made there does not count it.
    markDead(r);
    fire(r, &TweenRecord::onComplete);
}

// Computes the value at eased progress e, writes it to the target and returns what the update
// callback should receive. It fires no tween callbacks, which lets applyFrom() share it.
TweenSystem::Written TweenSystem::applyValue(TweenRecord& r, float e, float linear) {
    // Incremental loops shift both ends by the change once per finished cycle.
    const float shift = r.loopType == LoopType::Incremental ? static_cast<float>(r.cycle) : 0.0f;
    float v[4];
    const bool punch = r.kind == TweenKind::PunchScale || r.kind == TweenKind::PunchPosition;
    if (punch) {
        // At the end the factor is forced to 0, so the branch below returns the start value itself
        // and no rounding is left on the target.
        const float f = linear >= 1 ? 0.0f : punchFactor(linear, r.vibrato, r.elasticity);
        for (int i = 0; i < 4; ++i)
            v[i] = f == 0 ? r.from[i] : r.from[i] + r.to[i] * f;
    } else {
        for (int i = 0; i < 4; ++i) {
            const float d = r.to[i] - r.from[i];
            // From 0 to 10 in cycle 2, the ends are 20 and 30. Without a shift the given ends are
            // used as they are, since from + (to - from) can differ from `to` by rounding.
            const float a = shift == 0 ? r.from[i] : r.from[i] + d * shift;
            const float b = shift == 0 ? r.to[i] : r.from[i] + d * (shift + 1);
            v[i] = mix(a, b, e);
        }
    }
    // Starts from the target's current value, so axes outside the mask keep what other code or
    // another tween gave them; an x tween and a y tween can run on one transform.
    auto masked = [&](Vec3 cur) {
        if (r.axes & 1u) cur.x = v[0];
        if (r.axes & 2u) cur.y = v[1];
        if (r.axes & 4u) cur.z = v[2];
        return cur;
    };
    // Kinds that set no value of their own report the eased progress.
    Written out{e, 0};
    switch (r.kind) {
        case TweenKind::Delay:
            break;
        case TweenKind::Value:
            out.value = v[0];
            break;
        case TweenKind::ValueInt: {
            // Worked out in double, because a float cannot hold every int exactly.
            const double d = r.ito - r.ifrom;
            const double a = r.ifrom + d * shift;
            const double b = a + d;
            // Eases that overshoot are held at the ends here, unlike the float path, where mix()
            // lets them pass.
            const double x = e >= 1 ? b : (e <= 0 ? a : a + (b - a) * e);
            // Halves round away from zero: 0 to 5 at e = 0.5 is 2.5 and gives 3.
            out.ivalue = static_cast<int>(std::llround(x));
            out.value = static_cast<float>(out.ivalue);
            break;
        }
        case TweenKind::Position:
            r.transform->setPosition(masked(r.transform->position()));
            break;
        case TweenKind::LocalPosition:
        case TweenKind::PunchPosition:
            r.transform->setLocalPosition(masked(r.transform->localPosition()));
            break;
        case TweenKind::RotationZ: {
            // The other two angles are read and written back, so that just z changes.
            Vec3 euler = r.transform->eulerAngles();
            euler.z = v[0];
            r.transform->setEulerAngles(euler);
            break;
        }
        case TweenKind::LocalRotationZ: {
            Vec3 euler = r.transform->localEulerAngles();
            euler.z = v[0];
            r.transform->setLocalEulerAngles(euler);
            break;
        }
        case TweenKind::LocalEuler:
            r.transform->setLocalEulerAngles(masked(r.transform->localEulerAngles()));
            break;
        case TweenKind::LocalScale:
        case TweenKind::PunchScale:
            r.transform->setLocalScale(masked(r.transform->localScale()));
            break;
        case TweenKind::ColorRef:
        case TweenKind::ColorAccess: {
            Color c = r.kind == TweenKind::ColorRef ? *r.colorRef : r.getColor();
            if (r.axes & 1u) c.r = v[0];
            if (r.axes & 2u) c.g = v[1];
            if (r.axes & 4u) c.b = v[2];
            if (r.axes & 8u) c.a = v[3];
            if (r.kind == TweenKind::ColorRef) {
                *r.colorRef = c;
            } else if (r.setColor) {
                r.setColor(c);
            }
            break;
        }
        case TweenKind::FloatRef:
            *r.floatRef = v[0];
            out.value = v[0];
            break;
        case TweenKind::FloatAccess:
            if (r.setFloat) r.setFloat(v[0]);
            out.value = v[0];
            break;
    }
    return out;
}

// The target already holds the new value when the callback fires. The callback may kill the tween,
// so callers check alive() before they use the record further.
void TweenSystem::write(TweenRecord& r, float e, float linear) {
    const Written w = applyValue(r, e, linear);
    if (r.kind == TweenKind::ValueInt) {
        fire(r, &TweenRecord::onUpdateInt, w.ivalue);
    } else {
        fire(r, &TweenRecord::onUpdate, w.value);
    }
}

void TweenSystem::applyFrom(TweenRecord& r) {
    // Straight to the target, without callbacks: the tween has not started yet. Value tweens
    // have no target to show it on.
    if (r.kind == TweenKind::Delay || r.kind == TweenKind::Value || r.kind == TweenKind::ValueInt)
        return;
    // Progress 0 in cycle 0 gives the start value for all kinds, a punch included, since its
    // factor is 0 there.
    applyValue(r, 0.0f, 0.0f);
}

// ---- Lifetimes --------------------------------------------------------------------------------

void TweenSystem::bindComponent(TweenRecord& r, const Component* component) {
    // An earlier binding is taken off the count first, so a rebound tween is counted once and one
    // bound to null not at all.
    if (r.bindsComponent) --componentBound_;
    r.component = component;
    r.bindsComponent = component != nullptr;
    if (r.bindsComponent) {
        ++componentBound_;
        component->tweened_ = true;
    }
}

void TweenSystem::bindObject(TweenRecord& r, GameObject* object) {
    r.object = object;
    if (object) object->tweened_ = true;
}

// A scene unload destroys thousands of objects: those no tween was ever bound to skip the scan.
void TweenSystem::objectDestroyed(GameObject& object) {
    // The flag tells that a tween was bound at some time, not that one is still alive;
    // killObject() finds those that are left.
    if (object.tweened_) killObject(&object);
}

void TweenSystem::componentDestroyed(Component& component) {
    // Two cheap tests avoid the scan: no live tween is bound to a component, or none was ever
    // bound to this one.
    if (componentBound_ == 0 || !component.tweened_) return;
    for (std::uint32_t index : active_) {
        TweenRecord& r = at(index);
        if (r.alive() && r.bindsComponent && r.component == &component) markDead(r);
    }
}

// Ends the tweens that have no owner. Those bound to an object or component are left to end with
// it.
void TweenSystem::sceneUnloaded() {
    for (std::uint32_t index : active_) {
        TweenRecord& r = at(index);
        if (r.alive() && !r.object && !r.component) markDead(r);
    }
}

}  // namespace engine
