#pragma once

#include "engine/physics/joint2d.h"

namespace engine {

// Lets the body turn about an anchor on the connected body (or the world): ropes, doors,
// pendulums. Angles in degrees, motor speed in degrees per second.
class HingeJoint2D : public Behaviour<HingeJoint2D, Joint2D> {
  public:
    [[nodiscard]] bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    [[nodiscard]] float lowerAngle() const { return lowerAngle_; }
    [[nodiscard]] float upperAngle() const { return upperAngle_; }
    void setLimits(float lowerDegrees, float upperDegrees);
    [[nodiscard]] bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    [[nodiscard]] float motorSpeed() const { return motorSpeed_; }
    [[nodiscard]] float maxMotorTorque() const { return maxMotorTorque_; }
    void setMotor(float speedDegreesPerSecond, float maxTorque);
    // Angle of the body relative to the connected one since the joint was made, degrees.
    [[nodiscard]] float jointAngle() const;

    void inspect(Inspector& inspector) override;

  protected:
    b2Joint* createJoint(b2World& world, const Frame& frame) override;

  private:
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 359;
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
};

}  // namespace engine
