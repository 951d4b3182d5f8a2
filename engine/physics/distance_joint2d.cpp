/*
 * Holds the settings of a distance constraint and turns them into a Box2D joint. Every setter
 * stores its value and asks for a rebuild, so a change takes effect when createJoint next runs.
 */
#include "engine/physics/distance_joint2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/core/inspect.h"

namespace engine {

void DistanceJoint2D::setAutoConfigureDistance(bool on) {
    autoDistance_ = on;
    rebuild();
}

void DistanceJoint2D::setDistance(float distance) {
    distance_ = std::max(distance, 0.005f);
    // Otherwise createJoint would overwrite the given distance with a measured one.
    autoDistance_ = false;
    rebuild();
}

void DistanceJoint2D::setMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    rebuild();
}

b2Joint* DistanceJoint2D::createJoint(b2World& world, const Frame& f) {
    b2DistanceJointDef def;
    def.bodyA = f.connected;
    def.bodyB = f.own;
    def.localAnchorA.Set(f.connectedAnchor[0], f.connectedAnchor[1]);
    def.localAnchorB.Set(f.ownAnchor[0], f.ownAnchor[1]);
    def.collideConnected = f.collide;
    if (autoDistance_) {
        const b2Vec2 a = f.connected->GetWorldPoint(def.localAnchorA);
        const b2Vec2 b = f.own->GetWorldPoint(def.localAnchorB);
        // The measured value is stored, so distance() reports it afterwards; each rebuild in
        // automatic mode measures again. Coinciding anchors give 0.005, not zero.
        distance_ = std::max(b2Distance(a, b), 0.005f);
    }
    def.length = distance_;
    // A minimum of zero lets the anchors close up like a rope; equal limits make a rod.
    def.minLength = maxDistanceOnly_ ? 0.0f : distance_;
    def.maxLength = distance_;
    return world.CreateJoint(&def);
}

void DistanceJoint2D::inspect(Inspector& in) {
    Joint2D::inspect(in);
    in.field("autoConfigureDistance", autoDistance_);
    in.field("distance", distance_);
    in.field("maxDistanceOnly", maxDistanceOnly_);
}

}  // namespace engine
