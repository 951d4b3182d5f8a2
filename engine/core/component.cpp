/*
 * Carries out a component's side of enabling, delayed calls and routines by forwarding to the
 * world reached through its owner. Delayed calls and routines are registered under the component
 * itself, so its work can be cancelled together. These calls dereference the owner and therefore
 * need an attached component, whereas setEnabled also works before that.
 */
#include "engine/core/component.h"

#include <spdlog/spdlog.h>

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
const Time& Component::time() const {
    return owner_->world().time();
}

// The first call looks the name up under the lock; later calls use the cached pointer. A call from
// a constructor would cache the name of the class under construction, as typeid sees only that
// far.
const std::string& Component::typeName() const {
    if (!typeName_) {
        // One name per dynamic type, computed once; the map never shrinks, so pointers stay valid.
        static std::mutex mutex;
        static std::unordered_map<std::type_index, std::string> names;
        std::lock_guard lock(mutex);
        const std::type_info& t = typeid(*this);
        auto it = names.find(t);
        if (it == names.end()) it = names.emplace(t, prettyTypeName(t)).first;
        typeName_ = &it->second;
    }
    return *typeName_;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an active object only the flag changes; activateComponents reads it when the object
    // becomes active.
    if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled && !live_) {
        owner_->world().componentWentLive(*this);
    } else if (!enabled && live_) {
        owner_->world().componentLeftLive(*this);
    }
}

void Component::invoke(std::string_view name, float delay, std::function<void()> fn) {
    world().invokes().invoke(this, name, delay, std::move(fn));
}

void Component::invokeRepeating(std::string_view name, float delay, float rate,
                                std::function<void()> fn) {
    world().invokes().invokeRepeating(this, name, delay, rate, std::move(fn));
}

void Component::cancelInvoke(std::string_view name) {
    world().invokes().cancel(this, name);
}
void Component::cancelInvoke() {
    world().invokes().cancelAll(this);
}
bool Component::isInvoking(std::string_view name) const {
    return world().invokes().pending(this, name);
}
bool Component::isInvoking() const {
    return world().invokes().pending(this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    // The test is on the object, so a disabled component on an active object may still start
    // routines.
    if (!owner_->activeInHierarchy() || destroyed_) {
        spdlog::error("routine of {} on '{}' not started: the object is inactive", typeName(),
                      owner_->path());
        return {};
    }
    return world().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    world().routines().stop(handle);
}
void Component::stopAllRoutines() {
    world().routines().stopAll(this);
}

}  // namespace engine
