#pragma once

#include <unordered_map>

namespace engine {

class GameObject;
class Component;

// Maps originals to copies while a template tree is instantiated, so that a component's
// references into its own tree point at the copy and references outside it stay as they are.
class CloneMap {
  public:
    void add(const GameObject* from, GameObject* to) { objects_[from] = to; }
    void add(const Component* from, Component* to) { components_[from] = to; }

    [[nodiscard]] GameObject* remap(GameObject* original) const {
        auto it = objects_.find(original);
        return it == objects_.end() ? original : it->second;
    }
    template <class T>
    [[nodiscard]] T* remap(T* original) const {
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return static_cast<T*>(remap(static_cast<GameObject*>(original)));
        } else {
            auto it = components_.find(original);
            return it == components_.end() ? original : static_cast<T*>(it->second);
        }
    }

  private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace engine
