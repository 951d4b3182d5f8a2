#pragma once

#include <cassert>
#include <cstddef>

#include "engine/core/world.h"

namespace engine {

namespace detail {
// One index per type in the process, handed out on first use. The index only names a slot: the
// state itself lives in each world.
[[nodiscard]] std::size_t nextWorldSlot() noexcept;
template <class Tag>
[[nodiscard]] std::size_t worldSlotOf() noexcept {
    static const std::size_t slot = nextWorldSlot();
    return slot;
}
}  // namespace detail

// Makes `world` the current one for a scope: for code that holds several worlds and calls into
// one of them outside its frame (tests, tools). Stepping a world does this by itself.
class WorldScope {
  public:
    explicit WorldScope(World& world) noexcept;
    ~WorldScope();
    WorldScope(const WorldScope&) = delete;
    WorldScope& operator=(const WorldScope&) = delete;

  private:
    World* previous_;
};

// A scene singleton: the one live component of type T of the current world. The component
// claims it when it is created and releases it when it goes, so a world never sees another
// world's instance and nothing outlives the world that made it:
//
//   class LevelManager : public engine::Behaviour<LevelManager> {
//     public:
//       static inline engine::WorldInstance<LevelManager> Instance;
//       void onCreate() override { Instance.claim(*this); }
//       void onDestroy() override { Instance.release(*this); }
//   };
//   if (LevelManager::Instance) LevelManager::Instance->PlayState();
template <class T>
class WorldInstance {
  public:
    // The current world's instance, or null (no world, or none created in it).
    [[nodiscard]] T* get() const noexcept {
        const World* w = World::current();
        return w ? static_cast<T*>(w->slotPointer(detail::worldSlotOf<T>())) : nullptr;
    }
    T* operator->() const noexcept {
        T* p = get();
        assert(p && "scene singleton used while its world has none");
        return p;
    }
    T& operator*() const noexcept { return *operator->(); }
    operator T*() const noexcept { return get(); }  // NOLINT: reads like the pointer it replaces

    // Takes the slot of self's world; false (and nothing changes) when another live copy holds
    // it already, which a duplicate manager uses to remove itself.
    bool claim(T& self) const {
        World& w = self.world();
        void* held = w.slotPointer(detail::worldSlotOf<T>());
        if (held && held != &self) return false;
        w.setSlotPointer(detail::worldSlotOf<T>(), &self);
        return true;
    }
    // Takes the slot of self's world whoever held it: the newest copy wins (a scene's manager).
    void take(T& self) const { self.world().setSlotPointer(detail::worldSlotOf<T>(), &self); }
    // Clears the slot when self holds it.
    void release(T& self) const {
        World& w = self.world();
        if (w.slotPointer(detail::worldSlotOf<T>()) == &self)
            w.setSlotPointer(detail::worldSlotOf<T>(), nullptr);
    }
    // Whether self is its world's instance.
    [[nodiscard]] bool is(const T& self) const {
        return self.world().slotPointer(detail::worldSlotOf<T>()) == &self;
    }
};

// A value of type T owned by the current world, made (value-initialised) on first use and gone
// with the world: state that survives scene loads of one world but never leaks into another.
// Tag tells apart several values of one type.
template <class T, class Tag = T>
class WorldValue {
  public:
    [[nodiscard]] T& get() const {
        World* w = World::current();
        assert(w && "per-world value used outside any world");
        return w->ownedValue<T>(detail::worldSlotOf<Tag>());
    }
    operator T&() const { return get(); }  // NOLINT: reads like the value it replaces
    WorldValue& operator=(const T& value) {
        get() = value;
        return *this;
    }
};

}  // namespace engine
