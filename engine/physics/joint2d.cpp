/*
 * Manages the life of a Box2D joint for the concrete joint classes. Enabling or changing a setting
 * only sends a request to PhysicsWorld; tryCreate later resolves bodies and anchors into a Frame
 * and hands it to the subclass's createJoint. The joint ends either through destroyJoint, when
 * this side lets go of it, or through jointGone, when Box2D has already destroyed it along with a
 * body.
 */
#include "engine/physics/joint2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>
#include <spdlog/spdlog.h>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    // Lifts the block in tryCreate, which makes no joint while this is set.
    rt_.broken = false;
    rebuild();
}
void Joint2D::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
    rebuild();
}
void Joint2D::setConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    rebuild();
}
void Joint2D::setAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    rebuild();
}
void Joint2D::setEnableCollision(bool on) {
    enableCollision_ = on;
    rebuild();
}

void Joint2D::rebuild() {
    // Before onCreate there is nothing to remake; the stored settings are read when the joint is
    // first made.
    if (!rt_.physics) return;
    destroyJoint();
    if (isActiveAndEnabled()) rt_.physics->requestJoint(*this);
}

void Joint2D::onCreate() {
    rt_.physics = world().system<PhysicsWorld>();
    if (rt_.physics) rt_.physics->registerJoint(*this);
}

void Joint2D::onEnable() {
    if (rt_.physics) rt_.physics->requestJoint(*this);
}

void Joint2D::onDisable() {
    destroyJoint();
}

void Joint2D::onDestroy() {
    // Must come before the physics pointer is cleared, since destroyJoint reaches the Box2D world
    // through it.
    destroyJoint();
    if (rt_.physics) rt_.physics->unregisterJoint(*this);
    rt_.physics = nullptr;
}

void Joint2D::remapReferences(const CloneMap& map) {
    // The copy's Runtime starts out empty, so this is the one pointer still referring to the
    // original's partner.
    connectedBody_ = map.remap(connectedBody_);
}

// True means the request is settled, even if no joint was made; false keeps it waiting for a body.
// A missing Rigidbody2D counts as settled, so the error is not logged at every step.
bool Joint2D::tryCreate() {
    if (rt_.joint || !isActiveAndEnabled()) return true;
    if (rt_.broken) return true;  // waits for a new connected body
    Rigidbody2D* own = getComponent<Rigidbody2D>();
    if (!own) {
        spdlog::error("{} on '{}' needs a Rigidbody2D on the same object", typeName(),
                      gameObject().path());
        return true;
    }
    if (!own->body()) return false;
    if (connectedBody_ && !connectedBody_->body()) return false;

    Frame f;
    f.own = own->body();
    f.connected = connectedBody_ ? connectedBody_->body() : rt_.physics->groundBody();
    f.collide = enableCollision_;
    const Vec3 s = transform().lossyScale();
    // Box2D bodies have no scale, so it is multiplied into the anchor here.
    const b2Vec2 ownLocal(anchor_.x * s.x, anchor_.y * s.y);
    f.ownAnchor[0] = ownLocal.x;
    f.ownAnchor[1] = ownLocal.y;
    if (autoConfigure_) {
        // Where the anchor is now, seen from the connected body (or the world).
        const b2Vec2 world = f.own->GetWorldPoint(ownLocal);
        const b2Vec2 local = f.connected->GetLocalPoint(world);
        f.connectedAnchor[0] = local.x;
        f.connectedAnchor[1] = local.y;
        if (connectedBody_) {
            const Vec3 cs = connectedBody_->transform().lossyScale();
            // Stored unscaled, the inverse of the manual branch below: local x 3 at scale 2 is
            // kept as 1.5. A zero scale gives 0 instead of dividing by it.
            connectedAnchor_ = {cs.x != 0 ? local.x / cs.x : 0, cs.y != 0 ? local.y / cs.y : 0};
        } else {
            connectedAnchor_ = {world.x, world.y};
        }
    } else {
        const Vec3 cs = connectedBody_ ? connectedBody_->transform().lossyScale() : Vec3::one();
        f.connectedAnchor[0] = connectedAnchor_.x * cs.x;
        f.connectedAnchor[1] = connectedAnchor_.y * cs.y;
    }
    rt_.joint = createJoint(rt_.physics->box2d(), f);
    // Lets code that holds only the b2Joint find its way back to this component.
    if (rt_.joint) rt_.joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    return true;
}

void Joint2D::destroyJoint() {
    if (!rt_.joint) return;
    rt_.physics->box2d().DestroyJoint(rt_.joint);
    rt_.joint = nullptr;
}

void Joint2D::jointGone() {
    // Just forgets the pointer; Box2D frees the joint itself, so calling DestroyJoint here would
    // free it twice.
    rt_.joint = nullptr;
    // Our own body going away is not a break: the joint comes back with it.
    Rigidbody2D* own = getComponent<Rigidbody2D>();
    if (own && own->body() && connectedBody_) {
        rt_.broken = true;
        // The partner is going away, so its pointer must not be kept.
        connectedBody_ = nullptr;
    } else if (isActiveAndEnabled() && rt_.physics) {
        rt_.physics->requestJoint(*this);
    }
}

void Joint2D::inspect(Inspector& in) {
    // The inspector edits copies, so the joint is remade only when a value really differs. The
    // broken flag is shown from a copy that is never written back.
    Vec2 anchor = anchor_, connected = connectedAnchor_;
    bool autoConfigure = autoConfigure_, collide = enableCollision_;
    in.field("anchor", anchor);
    in.field("connectedAnchor", connected);
    in.field("autoConfigureConnectedAnchor", autoConfigure);
    in.field("enableCollision", collide);
    bool broken = rt_.broken;
    in.field("broken", broken);
    if (!(anchor == anchor_) || !(connected == connectedAnchor_) ||
        autoConfigure != autoConfigure_ || collide != enableCollision_) {
        anchor_ = anchor;
        connectedAnchor_ = connected;
        autoConfigure_ = autoConfigure;
        enableCollision_ = collide;
        rebuild();
    }
}

}  // namespace engine
