#pragma once

#include "engine/physics/joint2d.h"

namespace engine {

// Keeps the two anchors at a distance: a rigid rod, or a rope segment with maxDistanceOnly
// (the anchors may come closer, never further apart).
class DistanceJoint2D : public Behaviour<DistanceJoint2D, Joint2D> {
  public:
    // On: the distance is what it is when the joint is made.
    [[nodiscard]] bool autoConfigureDistance() const { return autoDistance_; }
    void setAutoConfigureDistance(bool on);
    [[nodiscard]] float distance() const { return distance_; }
    void setDistance(float distance);
    [[nodiscard]] bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void setMaxDistanceOnly(bool on);

    void inspect(Inspector& inspector) override;

  protected:
    b2Joint* createJoint(b2World& world, const Frame& frame) override;

  private:
    bool autoDistance_ = true;
    float distance_ = 1;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
