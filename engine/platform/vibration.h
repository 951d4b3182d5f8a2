#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

class World;

// The desktop's vibration: a short shake of the main camera plus a rumble on every open game
// controller. Controllers are opened as they are plugged in (feed it the SDL events).
class Vibration {
  public:
    explicit Vibration(World& world);
    Vibration(const Vibration&) = delete;
    Vibration& operator=(const Vibration&) = delete;
    ~Vibration();

    // Watches controllers come and go; never consumes the event.
    bool handleEvent(const SDL_Event& event);
    void vibrate(float seconds = 0.4f, float strength = 0.25f);
    [[nodiscard]] std::size_t controllerCount() const { return controllers_.size(); }

  private:
    World& world_;
    std::vector<SDL_GameController*> controllers_;
};

}  // namespace engine
