#pragma once

// On each Hoofling model shown on the character screen and in the AR scene: it blinks now and
// then, plays a random action every 5 to 9 s, and turns: on its own outside the AR scene (a
// full turn about the vertical axis every 10 s), by the player's drag in the AR scene.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace zoomaloo {

class AnimationSwitcher : public engine::Behaviour<AnimationSwitcher> {
  public:
    float speed = 100;  // degrees per pointer pixel per second of drag

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void inspect(engine::Inspector& inspector) override;

    // Sets the animation integer "AnimationCount" to a random value 0 to 10.
    void SwitchAnimation();
    // Waits 5 to 9 whole seconds, fires "Action", and starts again 0.1 s later.
    void SwitchAnimRandomly();

  private:
    void blink();
    void turn();
    engine::Vec3 restEuler_{};
    engine::Vec3 restScale_{1, 1, 1};
    engine::Vec3 pivot_{};  // the centre of the parent's box, the drag's turning point
    bool inAR_ = false;
    engine::Vec2 lastPointer_{};
    bool dragging_ = false;
};

// The AR models by roster index, read by the AR scene: the Hoofling picture each index shows.
struct ARModelList {
    std::vector<std::string> arModelList;
};
[[nodiscard]] ARModelList defaultARModelList();

}  // namespace zoomaloo
