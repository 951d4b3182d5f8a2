#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace zoomaloo {

// Spins its object about the vertical axis at 100 degrees a second. The world is drawn flat, so
// the turn shows as the picture narrowing and widening (and mirroring on its back half), as an
// orthographic camera sees a flat thing turning.
class Rotate : public engine::Behaviour<Rotate> {
  public:
    engine::Vec3 angle{};  // Euler angles in degrees

    void start() override;
    void update() override;
    void inspect(engine::Inspector& inspector) override;

  private:
    float widthScale_ = 1;  // the local x scale at start
};

}  // namespace zoomaloo
