#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Time;
class Inspector;
class CloneMap;
class Collider;
struct Collision;

// Which frame hooks a component type overrides, so the world only calls those.
enum HookBits : unsigned {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
};

// Engine base classes that the per-frame passes look for among an object's components. A pass
// tests a bit instead of a dynamic_cast, which compares type names across libraries on every
// miss. Each base class sets its bit in its constructors; copies carry the bits over.
enum ComponentKind : std::uint16_t {
    kKindRectTransform = 1u << 0,
    kKindUi = 1u << 1,
    kKindGraphic = 1u << 2,
    kKindSelectable = 1u << 3,
    kKindCanvasGroup = 1u << 4,
    kKindRectMask = 1u << 5,
    kKindCollider = 1u << 6,
    kKindRigidbody2D = 1u << 7,
    kKindJoint2D = 1u << 8,
    kKindRenderer = 1u << 9,
};

// The ComponentKind of exactly T, for the lookups' fast path (0: T has none of its own, look it
// up with a dynamic_cast). Specialised beside each class that sets a bit.
template <class T>
inline constexpr unsigned kKindOf = 0;

// Base of all behaviour attached to a game object. Concrete components derive from
// Behaviour<Self> (or Behaviour<Self, SomeBase>), which supplies cloning and hook detection.
//
// Life cycle: onCreate once, when the object is first active; onEnable/onDisable each time the
// component becomes live or stops being live (enabled and its object active in the hierarchy);
// start once, before its first frame; onDestroy once, if onCreate ran.
class Component {
  public:
    Component() = default;
    // Copies carry the settings (enabled), never the runtime state or the owner.
    Component(const Component& other) : enabled_(other.enabled_), kinds_(other.kinds_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] World& world() const;
    [[nodiscard]] const Time& time() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: the component receives its hooks.
    [[nodiscard]] bool isActiveAndEnabled() const { return live_; }
    [[nodiscard]] bool started() const { return started_; }
    // Whether the component derives from the engine base class of that ComponentKind bit.
    [[nodiscard]] bool isKind(ComponentKind kind) const { return (kinds_ & kind) != 0; }
    // The component's class name without namespaces, e.g. "LevelManager".
    [[nodiscard]] const std::string& typeName() const;

    [[nodiscard]] virtual std::unique_ptr<Component> clone() const = 0;
    // After instantiation: point references into the copied tree at the copies. By default every
    // reference that inspect() lists is remapped (engine::remapInspected); an override that keeps
    // extra private references calls it too.
    virtual void remapReferences(const CloneMap& map);
    // Describes the component's data fields and public operations under their game names.
    virtual void inspect(Inspector& /*inspector*/) {}
    [[nodiscard]] virtual unsigned hookMask() const { return 0; }

    // ---- Hooks --------------------------------------------------------------------------------
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}

    // ---- Timed behaviour ----------------------------------------------------------------------
    // Delayed and repeating calls by operation name, on scaled time.
    void invoke(std::string_view name, float delay, std::function<void()> fn);
    void invokeRepeating(std::string_view name, float delay, float rate, std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    [[nodiscard]] bool isInvoking(std::string_view name) const;
    [[nodiscard]] bool isInvoking() const;

    // Routines run until their first wait inside this call. They stop when their object is
    // deactivated or destroyed (not when only the component is disabled). Starting one on an
    // inactive object is refused with an error line.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // ---- Lookups on the owner (see GameObject) ---------------------------------------------
    template <class T>
    [[nodiscard]] T* getComponent() const;

  protected:
    void addKind(ComponentKind kind) { kinds_ = static_cast<std::uint16_t>(kinds_ | kind); }

  private:
    friend class GameObject;
    friend class World;
    friend class TweenSystem;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    std::uint16_t kinds_ = 0;
    // Some tween was bound to it once: only then does its destruction look through the tweens.
    mutable bool tweened_ = false;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    int hookSlot_[3] = {-1, -1, -1};
    int startSlot_ = -1;
    mutable const std::string* typeName_ = nullptr;
};

// CRTP helper: `class LevelManager : public engine::Behaviour<LevelManager>`; a subclass of a
// component names both: `class Jumper : public engine::Behaviour<Jumper, PlayableCharacter>`.
template <class Derived, class Base = Component>
class Behaviour : public Base {
  public:
    using Base::Base;

    [[nodiscard]] std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    [[nodiscard]] unsigned hookMask() const override {
        using Plain = void (Component::*)();
        unsigned mask = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::update), Plain>) mask |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::fixedUpdate), Plain>)
            mask |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::lateUpdate), Plain>)
            mask |= kHookLateUpdate;
        return mask;
    }
};

}  // namespace engine

// Component::getComponent is defined with GameObject; every user of a component sees it.
#include "engine/core/game_object.h"  // IWYU pragma: export
