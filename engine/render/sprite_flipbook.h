#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {

// Plays a frame animation listed in the art manifest on the object's SpriteRenderer, on scaled
// time. A stand-in for state-machine animation where a sprite just loops its frames
// (decorations, demo characters).
class SpriteFlipbook : public Behaviour<SpriteFlipbook> {
  public:
    SpriteFlipbook() = default;
    explicit SpriteFlipbook(std::string animation) : animation_(std::move(animation)) {}

    [[nodiscard]] const std::string& animation() const { return animation_; }
    void setAnimation(std::string name) {
        animation_ = std::move(name);
        time_ = 0;
    }
    // Multiplies the manifest's frame rate.
    float speed = 1;

    void update() override;
    void inspect(Inspector& inspector) override;

  private:
    std::string animation_;
    float time_ = 0;
};

}  // namespace engine
