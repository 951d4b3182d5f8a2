#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/hook_list.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/layers.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world_system.h"

namespace engine {

// Owns every object of the running game and drives one frame at a time:
//   starts → physics steps (fixed-step hooks, systems, fixed-step routines) → main-thread queue →
//   frame hooks → delayed calls → routines → systems' frame → after-frame hooks → systems'
//   lateFrame (drawing) → end-of-frame routines → deferred destruction → scene change →
//   systems' endFrame.
class World {
  public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // ---- Objects ------------------------------------------------------------------------------
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // An inactive-by-nature tree to copy from; never updated, never found by find().
    GameObject& createTemplate(std::string name);
    // Deep copy of a tree with its components and field values; references inside the tree are
    // remapped to the copies. The copy is a live object even when the original is a template.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Vec3 position,
                            GameObject* parent = nullptr);
    // Deferred to the end of the frame (safe inside hooks and contact handlers).
    void destroy(GameObject* object);
    void destroy(Component* component);
    // At once; not inside the object's own hooks.
    void destroyImmediate(GameObject* object);
    // The root of the object's tree survives scene loads.
    void dontDestroyOnLoad(GameObject& object);

    // Active objects only, like a player would see them. A name with '/' is a path from a root.
    [[nodiscard]] GameObject* find(std::string_view nameOrPath) const;
    [[nodiscard]] GameObject* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    [[nodiscard]] T* findObjectOfType(bool includeInactive = false) const {
        for (GameObject* o : objects_) {
            if (!o || o->destroyed_ || o->isTemplate()) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (auto* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (GameObject* o : objects_) {
            if (!o || o->destroyed_ || o->isTemplate()) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            o->getComponents(out);
        }
    }
    // Every object, in creation order (templates included; null slots skipped).
    template <class F>
    void forEachObject(F&& fn) const {
        for (GameObject* o : objects_)
            if (o && !o->destroyed_) fn(*o);
    }
    [[nodiscard]] std::size_t objectCount() const { return liveObjects_; }

    // ---- Frame --------------------------------------------------------------------------------
    // Advances the world by one frame of unscaled seconds.
    void step(float unscaledDeltaTime);
    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] InvokeScheduler& invokes() { return invokes_; }
    [[nodiscard]] RoutineRunner& routines() { return routines_; }
    [[nodiscard]] MainThreadQueue& mainThread() { return mainThread_; }
    [[nodiscard]] SceneManager& scenes() { return scenes_; }
    [[nodiscard]] Layers& layers() { return layers_; }
    [[nodiscard]] const Layers& layers() const { return layers_; }

    // Application focus and pause, delivered to every live component.
    void sendApplicationFocus(bool focused);
    void sendApplicationPause(bool paused);
    // The application asked to quit (the window closed, a script said quit).
    void requestQuit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    // ---- Systems ------------------------------------------------------------------------------
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back({std::type_index(typeid(T)), std::move(owned)});
        return ref;
    }
    template <class T>
    [[nodiscard]] T* system() const {
        for (const auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.system.get())) return t;
        return nullptr;
    }

    // Called by SceneManager: removes every object that does not survive scene loads.
    void unloadSceneObjects();

    // ---- Per-world state ------------------------------------------------------------------------
    // The world whose game code runs on this thread: the one stepping (or tearing down, or made
    // current by a WorldScope), else the newest live world; null when none lives. Scene
    // singletons and per-world values (world_instance.h) are found through it.
    [[nodiscard]] static World* current() noexcept;
    // Pointer slots addressed by a process-wide type index (see world_instance.h).
    [[nodiscard]] void* slotPointer(std::size_t slot) const noexcept {
        return slot < slotPointers_.size() ? slotPointers_[slot] : nullptr;
    }
    void setSlotPointer(std::size_t slot, void* value);
    // The value of type T this world owns under `slot`, made on first use; it lives until the
    // world's objects are gone, so their destroy hooks can still read it.
    template <class T>
    [[nodiscard]] T& ownedValue(std::size_t slot) {
        if (slot >= ownedValues_.size()) ownedValues_.resize(slot + 1);
        std::shared_ptr<void>& v = ownedValues_[slot];
        if (!v) v = std::make_shared<T>();
        return *static_cast<T*>(v.get());
    }

    // Counts tag changes: a cache of objects found by tag (the main camera) compares it.
    [[nodiscard]] std::uint64_t tagVersion() const { return tagVersion_; }
    void tagChanged() { ++tagVersion_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class WorldScope;

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<WorldSystem> system;
    };

    // A queued destruction names its object by slot and id: the pointer alone may be reused by a
    // new object once the first one is freed.
    struct PendingDestroy {
        GameObject* object;
        std::size_t slot;
        std::uint64_t id;
    };
    struct PendingComponentDestroy {
        Component* component;
        PendingDestroy owner;
    };
    [[nodiscard]] bool stillAlive(const PendingDestroy& p) const;

    void registerObject(std::unique_ptr<GameObject> object);
    GameObject& instantiateAt(const GameObject& original, GameObject* parent, const Vec3* position);
    void registerHooks(Component& c);
    void componentWentLive(Component& c);
    void componentLeftLive(Component& c);
    void runStarts();
    void broadcast(void (*call)(Component&, bool), bool value);
    void flushDestroyed();
    static void markTreeDestroyed(GameObject* object);
    void destroyTreeComponents(GameObject* object);
    void freeTree(GameObject* object);
    void destroyComponentNow(Component& c);
    GameObject& cloneTree(const GameObject& original, GameObject* parent, CloneMap& map);

    Time time_;
    InvokeScheduler invokes_{time_};
    RoutineRunner routines_{time_};
    MainThreadQueue mainThread_;
    SceneManager scenes_{*this};
    Layers layers_;
    std::vector<SystemEntry> systems_;
    std::vector<void*> slotPointers_;
    std::vector<std::shared_ptr<void>> ownedValues_;

    std::vector<GameObject*> objects_;  // owning: freed in freeTree
    std::uint64_t tagVersion_ = 0;
    std::vector<std::size_t> freeSlots_;
    std::size_t liveObjects_ = 0;
    std::uint64_t nextObjectId_ = 1;

    std::array<HookList, 3> hooks_;
    HookList pendingStarts_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingComponentDestroy> componentDestroyQueue_;
    std::vector<Component*> broadcast_;  // scratch list for focus/pause delivery
    bool broadcasting_ = false;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine
