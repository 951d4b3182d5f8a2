#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class SpriteRenderer;
}

namespace zoomaloo {

class Jumper;

// Picks the Hoofling's picture from what it is doing: idle on the menu, a two-frame run on the
// ground, jump while rising, fall while dropping, a spin on the double jump.
class HooflingLook : public engine::Behaviour<HooflingLook> {
  public:
    std::string SpritePrefix = "characters/hoofling_00";
    float RunFramesPerSecond = 10;

    void onCreate() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

  private:
    engine::SpriteRenderer* renderer_ = nullptr;
    Jumper* jumper_ = nullptr;
    float runClock_ = 0;
    const char* shown_ = nullptr;
    std::string spriteName_;
};

}  // namespace zoomaloo
