#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"

namespace engine {
class World;
class Component;
}  // namespace engine

namespace framework {

// The game-event bus: named events ("GameStart", "PlayableCharactersInstantiated", "LifeLost",
// "GameOver", "Jump", "Pause") raised by the game and heard by listeners. A listener belongs to
// a component and is dropped with it, so a handler never outlives its owner.
class GameEvents : public engine::WorldSystem {
  public:
    using Handler = std::function<void(std::string_view event)>;

    GameEvents();

    // Raises an event on the world's bus (the bus is added on first use).
    static void trigger(engine::World& world, std::string_view event);
    static GameEvents& of(engine::World& world);

    void raise(std::string_view event);
    void listen(const engine::Component* owner, Handler handler);
    void stopListening(const engine::Component* owner);

    // How often an event was raised in this world (for the inspector and tests).
    [[nodiscard]] int count(std::string_view event) const;
    [[nodiscard]] const std::vector<std::string>& history() const { return history_; }

    void componentDestroyed(engine::Component& component) override { stopListening(&component); }

  private:
    struct Listener {
        const engine::Component* owner;
        // Shared so that raise() can hold on to it while the list changes, without a copy.
        std::shared_ptr<const Handler> handler;
    };
    std::vector<Listener> listeners_;
    std::vector<std::string> history_;  // bounded: see raise()
    std::vector<std::pair<std::string, int>> counts_;
    int depth_ = 0;
};

}  // namespace framework
