/*
 * Wraps a Box2D revolute joint with limits and a motor. Settings are kept in degrees and converted
 * to radians wherever they reach Box2D. Setters store the value first and then update the live
 * joint if there is one; without one, createJoint picks the stored values up later.
 */
#include "engine/physics/hinge_joint2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "engine/core/inspect.h"
#include "engine/core/math.h"

namespace engine {

void HingeJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    // Changed in place, not through rebuild(), which would take a new reference angle. The cast
    // holds because createJoint makes nothing but revolute joints.
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableLimit(on);
}

void HingeJoint2D::setLimits(float lower, float upper) {
    lowerAngle_ = lower;
    upperAngle_ = upper;
    // Box2D asserts that lower does not exceed upper. A limit of 90 degrees is passed as about
    // 1.571.
    if (auto* j = static_cast<b2RevoluteJoint*>(joint()))
        j->SetLimits(lower * kDegToRad, upper * kDegToRad);
}

void HingeJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableMotor(on);
}

void HingeJoint2D::setMotor(float speed, float maxTorque) {
    motorSpeed_ = speed;
    maxMotorTorque_ = maxTorque;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) {
        j->SetMotorSpeed(speed * kDegToRad);
        j->SetMaxMotorTorque(maxTorque);
    }
}

float HingeJoint2D::jointAngle() const {
    const auto* j = static_cast<const b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * kRadToDeg : 0.0f;
}

b2Joint* HingeJoint2D::createJoint(b2World& world, const Frame& f) {
    b2RevoluteJointDef def;
    // The connected body is A, so that the joint angle is this body's turn relative to it.
    def.bodyA = f.connected;
    def.bodyB = f.own;
    def.localAnchorA.Set(f.connectedAnchor[0], f.connectedAnchor[1]);
    def.localAnchorB.Set(f.ownAnchor[0], f.ownAnchor[1]);
    // Makes the joint angle zero at creation: with this body at 30 degrees and the connected one
    // at 10, the reference is 20. Limits therefore count from the pose at creation, and a rebuild
    // starts again from zero.
    def.referenceAngle = f.own->GetAngle() - f.connected->GetAngle();
    def.collideConnected = f.collide;
    def.enableLimit = useLimits_;
    def.lowerAngle = lowerAngle_ * kDegToRad;
    def.upperAngle = upperAngle_ * kDegToRad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDegToRad;
    def.maxMotorTorque = maxMotorTorque_;
    return world.CreateJoint(&def);
}

void HingeJoint2D::inspect(Inspector& in) {
    Joint2D::inspect(in);
    in.field("useLimits", useLimits_);
    in.field("lowerAngle", lowerAngle_);
    in.field("upperAngle", upperAngle_);
    in.field("useMotor", useMotor_);
    in.field("motorSpeed", motorSpeed_);
    in.field("maxMotorTorque", maxMotorTorque_);
}

}  // namespace engine
