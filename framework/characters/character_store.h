#pragma once

#include "engine/core/world_system.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace framework {

// Remembers the character template chosen to play, until the scene that owns the template goes.
class CharacterStore : public engine::WorldSystem {
  public:
    static CharacterStore& of(engine::World& world);

    void setSelected(const engine::GameObject* characterTemplate) { selected_ = characterTemplate; }
    [[nodiscard]] const engine::GameObject* selected() const { return selected_; }
    void clear() { selected_ = nullptr; }

    void objectDestroyed(engine::GameObject& object) override {
        if (&object == selected_) selected_ = nullptr;
    }
    void sceneUnloaded() override { selected_ = nullptr; }

  private:
    const engine::GameObject* selected_ = nullptr;
};

}  // namespace framework
