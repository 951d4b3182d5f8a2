#pragma once

#include "engine/core/math.h"
#include "framework/pools/object_bounds.h"

namespace zoomaloo {

class ImageChanger;

// An endless background layer: at start it measures itself, makes one copy of itself beside
// itself (along its direction), and then both move at their own share of the run speed; a copy
// that has left the view by a whole width jumps behind its partner. The copy's re-skinnable
// sprite joins the level handler of the layer's parent, so both are re-themed together.
//
// Each layer moves its own seam cover (`mergeBG`), and only the one of the pair that is ahead
// (along the direction of travel) moves it, to its trailing edge: the cover stays on the one
// join between the two.
class Parallax : public engine::Behaviour<Parallax, framework::ObjectBounds> {
  public:
    enum class PossibleDirections : int {
        Left = 0,
        Right = 1,
        Up = 2,
        Down = 3,
        Forwards = 4,
        Backwards = 5
    };

    bool canChangeBackground = false;  // not used
    float ParallaxSpeed = 10;          // 10: the run speed
    PossibleDirections ParallaxDirection = PossibleDirections::Left;
    engine::GameObject* _clone = nullptr;
    engine::Vec3 _movement{};
    engine::Vec3 _initialPosition{};
    engine::Vec3 _newPosition{};
    engine::Vec3 _direction{};
    float _width = 0;
    bool shouldClone = true;
    ImageChanger* imageChanger = nullptr;
    int noOfImageChanged = 0;  // not used
    // The seam cover of this layer (none: nothing to cover).
    engine::GameObject* mergeBG = nullptr;

    // Whether the layer has moved a whole width past where it started.
    [[nodiscard]] virtual bool ShouldResetPosition() const;

    void start() override;
    void onEnable() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // The unit vector of a direction.
    [[nodiscard]] static engine::Vec3 directionOf(PossibleDirections d);

  private:
    void placeSeamCover() const;
    // The other one of the pair (the copy, or the layer the copy was made from).
    Parallax* partner_ = nullptr;
};

}  // namespace zoomaloo
