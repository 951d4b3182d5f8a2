#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class World;

// A named node of the scene tree with a transform and components. Objects are created and
// destroyed by their world (World::createObject, World::instantiate, World::destroy), which owns
// them; the pointers stay valid until the end of the frame in which destroy was asked for.
class GameObject {
  public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    [[nodiscard]] World& world() const { return *world_; }
    [[nodiscard]] std::uint64_t id() const { return id_; }

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    [[nodiscard]] bool compareTag(std::string_view tag) const { return tag_ == tag; }
    // Physics layer index 0..31 (see World::layers()).
    [[nodiscard]] int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs onCreate/onEnable parents first; deactivating runs onDisable, stops the
    // routines of every component in the subtree, and keeps delayed calls.
    void setActive(bool active);
    // Template trees never run; they are only copied by World::instantiate.
    [[nodiscard]] bool isTemplate() const;
    [[nodiscard]] bool persistent() const;
    [[nodiscard]] bool destroyPending() const { return destroyPending_; }

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }

    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] GameObject& root();
    // Moves the object under a new parent (null: a root). With worldPositionStays the object
    // keeps its place in the world; otherwise it keeps its local values.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    [[nodiscard]] const std::vector<GameObject*>& children() const { return children_; }
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    [[nodiscard]] GameObject* child(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    // A descendant by relative path ("Canvas/MainActionButton"), active or not.
    [[nodiscard]] GameObject* find(std::string_view path) const;
    [[nodiscard]] bool isDescendantOf(const GameObject& ancestor) const;
    // Slash-separated path from the root, for messages and dumps.
    [[nodiscard]] std::string path() const;

    // ---- Components ---------------------------------------------------------------------------
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "addComponent takes a Component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component);

    // The component as a T, or null: a bit test for the engine's tagged base classes.
    template <class T>
    [[nodiscard]] static T* as(Component* c) {
        if constexpr (kKindOf<T> != 0)
            return c->isKind(static_cast<ComponentKind>(kKindOf<T>)) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    [[nodiscard]] T* getComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = as<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = as<T>(c.get())) out.push_back(t);
    }
    // Depth-first from this object; inactive objects only when asked.
    template <class T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (GameObject* c : children_)
            if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return;
        getComponents(out);
        for (GameObject* c : children_)
            c->getComponentsInChildren(out, includeInactive);
    }
    template <class T>
    [[nodiscard]] T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
        return components_;
    }

  private:
    friend class World;
    friend class Component;
    friend class TweenSystem;

    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    void activateComponents();
    void deactivateComponents();

    World* world_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool persistent_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool tweened_ = false;  // see Component::tweened_
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t slot_ = 0;  // index in the world's object list
};

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

}  // namespace engine
