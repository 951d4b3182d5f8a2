/*
 * Keeps a Box2D body in step with a component's settings and its transform. Settings are stored in
 * the component and forwarded while a body exists; createBody() copies them into a new body
 * together with velocity and forces collected earlier. syncFromTransform() carries outside changes
 * of the transform to the body and writeToTransform() carries the body's pose back, with the
 * transform's version number telling the two apart. beginMove() and endMove() replace the velocity
 * for a requested move and then restore it.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
b2BodyType toB2(BodyType2D t) {
    switch (t) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        case BodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

// ---- Settings ---------------------------------------------------------------------------------

void Rigidbody2D::setBodyType(BodyType2D type) {
    // inspect() calls this on every pass, so an unchanged type must not disturb the contacts.
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (!rt_.body) return;
    // Box2D drops the body's contacts on a type change and finds them again in the next step; the
    // pairs that touch again then produce no exit and no enter.
    rt_.physics->setSoftChanges(true);
    rt_.body->SetType(toB2(type));
    rt_.physics->setSoftChanges(false);
    rt_.physics->bodyTypeChanged(*rt_.body);
    // SetType() recomputes the mass from the shapes, so the configured mass has to be put back.
    refreshMass();
    rt_.physics->deliverEvents();
}

Vec2 Rigidbody2D::velocity() const {
    if (!rt_.body) return rt_.pendingVelocity;
    const b2Vec2 v = rt_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!rt_.body) {
        rt_.pendingVelocity = v;
        return;
    }
    rt_.body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return (rt_.body ? rt_.body->GetAngularVelocity() : rt_.pendingAngular) * kRadToDeg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!rt_.body) {
        rt_.pendingAngular = degreesPerSecond * kDegToRad;
        return;
    }
    rt_.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// Before the body exists, calls add up by mode: two forces of (1, 0) are kept as (2, 0), and
// createBody() applies the sums once.
void Rigidbody2D::addForce(Vec2 f, ForceMode2D mode) {
    if (!rt_.body) {
        (mode == ForceMode2D::Force ? rt_.pendingForce : rt_.pendingImpulse) += f;
        return;
    }
    if (mode == ForceMode2D::Force)
        rt_.body->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
    else
        rt_.body->ApplyLinearImpulseToCenter(b2Vec2(f.x, f.y), true);
}

// Without a body there is no centre of mass to measure from, so the point is ignored and only the
// linear push is kept.
void Rigidbody2D::addForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
    if (!rt_.body) {
        addForce(f, mode);
        return;
    }
    if (mode == ForceMode2D::Force)
        rt_.body->ApplyForce(b2Vec2(f.x, f.y), b2Vec2(p.x, p.y), true);
    else
        rt_.body->ApplyLinearImpulse(b2Vec2(f.x, f.y), b2Vec2(p.x, p.y), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!rt_.body) return;
    if (mode == ForceMode2D::Force)
        rt_.body->ApplyTorque(torque, true);
    else
        rt_.body->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (rt_.body) {
        rt_.body->SetGravityScale(scale);
        // A sleeping body is not integrated and would hang still under its new gravity until
        // something else woke it.
        rt_.body->SetAwake(true);
    }
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (rt_.body) {
        rt_.body->SetFixedRotation(freeze);
        // SetFixedRotation() resets the mass data to what the shapes give, so the configured mass
        // is applied again.
        refreshMass();
    }
}

void Rigidbody2D::setMass(float mass) {
    assert(mass > 0 && "a body's mass must be positive");
    // Where asserts are compiled out, zero or a negative value becomes 0.0001, which keeps the
    // divisions by mass finite.
    mass_ = std::max(mass, 1e-4f);
    refreshMass();
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = drag;
    if (rt_.body) rt_.body->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (rt_.body) rt_.body->SetAngularDamping(drag);
}

void Rigidbody2D::setSimulated(bool simulated) {
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    // On a disabled component only the setting is stored; onEnable() passes it to the body later.
    if (rt_.body && isActiveAndEnabled()) {
        rt_.body->SetEnabled(simulated);
        rt_.physics->deliverEvents();
    }
}

void Rigidbody2D::setBullet(bool bullet) {
    bullet_ = bullet;
    if (rt_.body) rt_.body->SetBullet(bullet);
}

void Rigidbody2D::movePosition(Vec2 position) {
    if (!rt_.body) {
        transform().setPosition({position.x, position.y, transform().position().z});
        return;
    }
    rt_.moveTarget = position;
    // Both flags clear means no request is pending. A further move or rotation before the step
    // only changes its target, so the body is not requested twice.
    if (!rt_.moving && !rt_.rotating) rt_.physics->requestMove(*this);
    rt_.moving = true;
}

void Rigidbody2D::moveRotation(float degrees) {
    if (!rt_.body) {
        const Vec3 e = transform().eulerAngles();
        transform().setEulerAngles({e.x, e.y, degrees});
        return;
    }
    rt_.rotateTarget = degrees * kDegToRad;
    if (!rt_.moving && !rt_.rotating) rt_.physics->requestMove(*this);
    rt_.rotating = true;
}

// Needs a live body and a dt above zero. The velocity is the remaining distance divided by dt: a
// body at x = 2 with target 3 and dt = 0.02 gets 50 units per second, which covers the distance in
// that one step. The old velocities are saved first for endMove().
void Rigidbody2D::beginMove(float dt) {
    rt_.keptVelocity = velocity();
    rt_.keptAngular = rt_.body->GetAngularVelocity();
    if (rt_.moving) {
        const b2Vec2 p = rt_.body->GetPosition();
        rt_.body->SetLinearVelocity(
            b2Vec2((rt_.moveTarget.x - p.x) / dt, (rt_.moveTarget.y - p.y) / dt));
    }
    if (rt_.rotating) rt_.body->SetAngularVelocity((rt_.rotateTarget - rt_.body->GetAngle()) / dt);
    rt_.body->SetAwake(true);
}

// Restores only what beginMove() replaced: after a pure rotation the linear velocity keeps
// whatever the step made of it. Clearing the flags lets the next movePosition() or moveRotation()
// file a new request.
void Rigidbody2D::endMove() {
    if (rt_.moving) rt_.body->SetLinearVelocity(b2Vec2(rt_.keptVelocity.x, rt_.keptVelocity.y));
    if (rt_.rotating) rt_.body->SetAngularVelocity(rt_.keptAngular);
    rt_.moving = rt_.rotating = false;
}

Vec2 Rigidbody2D::position() const {
    if (!rt_.body) return transform().position().xy();
    const b2Vec2 p = rt_.body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return rt_.body ? rt_.body->GetAngle() * kRadToDeg : transform().rotationZ();
}

bool Rigidbody2D::isSleeping() const {
    return rt_.body && !rt_.body->IsAwake();
}

void Rigidbody2D::wakeUp() {
    if (rt_.body) rt_.body->SetAwake(true);
}

// ---- Life cycle -------------------------------------------------------------------------------

void Rigidbody2D::onCreate() {
    rt_.physics = world().system<PhysicsWorld>();
    // Without the system the pointer stays null, and onEnable() and onDestroy() return early on
    // it, so no body is ever created.
    if (!rt_.physics) {
        spdlog::warn("Rigidbody2D on '{}' does nothing: the world has no PhysicsWorld system",
                     gameObject().path());
        return;
    }
    rt_.physics->bind(world());
}

void Rigidbody2D::onEnable() {
    if (!rt_.physics) return;
    if (!rt_.body) {
        createBody();
    } else {
        // A pooled object is usually placed while inactive: start from where it is now.
        syncFromTransform();
        // Enabled after the pose is set, because Box2D creates the collision boxes at this moment
        // and would otherwise place them at the old position.
        rt_.body->SetEnabled(simulated_);
    }
    // Colliders enabled before this body may be attached to another one, so they are moved over
    // now.
    adoptColliders();
    rt_.physics->deliverEvents();
}

// The body is switched off but kept with its fixtures, so onEnable() can reuse it.
void Rigidbody2D::onDisable() {
    if (!rt_.body) return;
    rt_.body->SetEnabled(false);
    rt_.physics->deliverEvents();
}

void Rigidbody2D::onDestroy() {
    if (!rt_.physics) return;
    destroyBody();
    rt_.physics->deliverEvents();
}

void Rigidbody2D::createBody() {
    b2BodyDef def;
    def.type = toB2(bodyType_);
    const Vec3 p = transform().position();
    def.position.Set(p.x, p.y);
    def.angle = transform().rotationZ() * kDegToRad;
    def.linearVelocity.Set(rt_.pendingVelocity.x, rt_.pendingVelocity.y);
    def.angularVelocity = rt_.pendingAngular;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = bullet_;
    def.enabled = simulated_;
    // Lets code that only has the Box2D body find this component again.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    rt_.body = rt_.physics->createBody(def);
    // Recording the version and pose makes the next syncFromTransform() see nothing new. The
    // previous pose starts equal to the written one, so interpolation does not blend in from the
    // origin.
    rt_.writtenVersion = transform().version();
    rt_.writtenPosition = rt_.previousPosition = {def.position.x, def.position.y};
    rt_.writtenAngle = rt_.previousAngle = def.angle;
    rt_.physics->registerBody(*this);
    // Must come before the stored impulse, which Box2D divides by the mass: an impulse of 6 on a
    // mass of 3 adds a velocity of 2.
    refreshMass();
    if (rt_.pendingForce.lengthSquared() > 0)
        rt_.body->ApplyForceToCenter(b2Vec2(rt_.pendingForce.x, rt_.pendingForce.y), true);
    if (rt_.pendingImpulse.lengthSquared() > 0)
        rt_.body->ApplyLinearImpulseToCenter(b2Vec2(rt_.pendingImpulse.x, rt_.pendingImpulse.y),
                                             true);
    // Cleared so that they cannot be applied a second time to a later body.
    rt_.pendingForce = rt_.pendingImpulse = {};
}

void Rigidbody2D::destroyBody() {
    if (!rt_.body) return;
    // Colliders on the body leave it first; the live ones then move to the next body up the tree
    // or to a static body of their own.
    std::vector<Collider*>& attached = rt_.physics->colliderScratch();
    attached.clear();
    for (b2Fixture* f = rt_.body->GetFixtureList(); f; f = f->GetNext()) {
        auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer);
        // A collider made of several pieces owns several fixtures, but must be detached and
        // attached only once.
        if (c && std::find(attached.begin(), attached.end(), c) == attached.end())
            attached.push_back(c);
    }
    b2Body* body = rt_.body;
    rt_.body = nullptr;  // no mass updates while the colliders leave
    for (Collider* c : attached)
        c->detach();
    rt_.physics->forgetRigidbody(*this);
    rt_.physics->unregisterBody(*this);
    // Box2D frees the remaining fixtures together with the body, so this waits until the colliders
    // have detached.
    rt_.physics->destroyBody(body);
    for (Collider* c : attached)
        c->attach();
}

void Rigidbody2D::adoptColliders() {
    std::vector<Collider*>& found = rt_.physics->colliderScratch();
    found.clear();
    gameObject().getComponentsInChildren(found);
    // detach/attach never touch the scratch list, so it can be walked as it is.
    for (Collider* c : found) {
        if (c->rt_.rigidbody == this || !c->isActiveAndEnabled()) continue;
        // The nearest body up the tree owns a collider, so one below a child's own Rigidbody2D
        // stays there.
        if (c->gameObject().getComponentInParent<Rigidbody2D>() != this) continue;
        c->detach();
        c->attach();
    }
}

// Scales the mass data of the shapes to the configured total. It has to run again after any call
// that makes Box2D recompute the mass, and does nothing while there is no body.
void Rigidbody2D::refreshMass() {
    if (!rt_.body) return;
    rt_.body->ResetMassData();
    // Static and kinematic bodies have no mass to set.
    if (rt_.body->GetType() != b2_dynamicBody) return;
    // The shapes give the distribution, the setting gives the total.
    b2MassData md;
    rt_.body->GetMassData(&md);
    const float c2 = b2Dot(md.center, md.center);
    if (md.mass > 0) {
        // Box2D gives the inertia about the body's origin. The share from the centre's offset is
        // taken out, the rest is scaled by the mass ratio, and the offset is added back for the
        // new mass. With shape mass 2, inertia 10, squared offset 1 and a set mass of 4: 10 - 2 =
        // 8, then 8 * 2 + 4 * 1 = 20.
        const float aroundCenter = md.I - md.mass * c2;
        md.I = aroundCenter * (mass_ / md.mass) + mass_ * c2;
    } else {
        // No shape supplies a distribution, so a tenth of the mass stands in and keeps the inertia
        // above zero: mass 2 gives 0.2.
        md.I = mass_ * 0.1f;
    }
    md.mass = mass_;
    rt_.body->SetMassData(&md);
}

void Rigidbody2D::syncFromTransform() {
    const std::uint64_t v = transform().version();
    // The same version means nothing but this class has written the transform since the last sync.
    // Going on would teleport the body to a possibly blended pose.
    if (v == rt_.writtenVersion) return;
    rt_.writtenVersion = v;
    const Vec3 p = transform().position();
    const float angle = transform().rotationZ() * kDegToRad;
    rt_.body->SetTransform(b2Vec2(p.x, p.y), angle);
    // The previous pose jumps along, otherwise interpolation would show the object sliding across
    // the teleport.
    rt_.writtenPosition = rt_.previousPosition = {p.x, p.y};
    rt_.writtenAngle = rt_.previousAngle = angle;
    if (rt_.body->GetType() != b2_staticBody) rt_.body->SetAwake(true);
    // A scale change reshapes the colliders (rare: only when code touched the transform).
    std::vector<Collider*>& list = rt_.physics->colliderScratch();
    list.clear();
    for (b2Fixture* f = rt_.body->GetFixtureList(); f; f = f->GetNext()) {
        auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer);
        // Compares the current scale with the one kept in the collider's runtime data, and lists
        // each collider once however many fixtures it has.
        if (c && !(c->transform().lossyScale() == c->rt_.scale) &&
            std::find(list.begin(), list.end(), c) == list.end())
            list.push_back(c);
    }
    if (list.empty()) return;
    // The scratch list is shared through the physics world, so a copy is walked while the
    // colliders rebuild. They are collected beforehand because a rebuild may change the fixture
    // list.
    const std::vector<Collider*> changed = list;
    for (Collider* c : changed)
        c->shapeChanged();
}

void Rigidbody2D::writeToTransform() {
    if (rt_.body->GetType() == b2_staticBody || !rt_.body->IsEnabled()) return;
    const b2Vec2 p = rt_.body->GetPosition();
    const float angle = rt_.body->GetAngle();
    // Shifted before the early return, so a body that comes to rest also settles: after moving
    // from x = 1 to 2 and staying there, the previous position becomes 2 as well.
    rt_.previousPosition = rt_.writtenPosition;
    rt_.previousAngle = rt_.writtenAngle;
    // With interpolation on, an unchanged pose is still written, because the transform may show a
    // position blended short of it.
    if (p.x == rt_.writtenPosition.x && p.y == rt_.writtenPosition.y && angle == rt_.writtenAngle &&
        !interpolate_)
        return;
    Transform& t = transform();
    const Vec3 old = t.position();
    t.setPosition({p.x, p.y, old.z});
    if (angle != rt_.writtenAngle) {
        const Vec3 e = t.eulerAngles();
        t.setEulerAngles({e.x, e.y, angle * kRadToDeg});
    }
    rt_.writtenPosition = {p.x, p.y};
    rt_.writtenAngle = angle;
    // Taken after the writes above, so that syncFromTransform() does not mistake them for a move
    // by other code.
    rt_.writtenVersion = t.version();
}

// Blends from the previous pose at alpha 0 to the last written one at alpha 1: from x = 2 to 4,
// alpha 0.25 shows 2.5. Only the transform changes; the body and the stored poses stay as they
// are.
void Rigidbody2D::interpolateTransform(float alpha) {
    Transform& t = transform();
    if (t.version() != rt_.writtenVersion) return;  // code moved it since: leave it
    const Vec2 p = rt_.previousPosition + (rt_.writtenPosition - rt_.previousPosition) * alpha;
    const float angle = rt_.previousAngle + (rt_.writtenAngle - rt_.previousAngle) * alpha;
    t.setPosition({p.x, p.y, t.position().z});
    if (rt_.writtenAngle != rt_.previousAngle) {
        const Vec3 e = t.eulerAngles();
        t.setEulerAngles({e.x, e.y, angle * kRadToDeg});
    }
    // Marks the blended pose as this class's own write; otherwise the next sync would pull the
    // body back to it.
    rt_.writtenVersion = t.version();
}

// Fields are edited in local copies and handed to the setters, so that a change also reaches a
// live body.
void Rigidbody2D::inspect(Inspector& in) {
    BodyType2D type = bodyType_;
    in.field("bodyType", type);
    setBodyType(type);
    float mass = mass_, drag = drag_, angularDrag = angularDrag_, gravity = gravityScale_;
    bool freeze = freezeRotation_, simulated = simulated_, bullet = bullet_;
    // Read after the type change, since turning static clears the velocity and an older value
    // would be written back below.
    Vec2 v = velocity();
    in.field("mass", mass);
    in.field("drag", drag);
    in.field("angularDrag", angularDrag);
    in.field("gravityScale", gravity);
    in.field("freezeRotation", freeze);
    in.field("simulated", simulated);
    in.field("bullet", bullet);
    in.field("interpolate", interpolate_);
    in.field("velocity", v);
    // A zero or negative entry is dropped here, before the assert in setMass() could fire.
    if (mass != mass_ && mass > 0) setMass(mass);
    if (drag != drag_) setDrag(drag);
    if (angularDrag != angularDrag_) setAngularDrag(angularDrag);
    if (gravity != gravityScale_) setGravityScale(gravity);
    if (freeze != freezeRotation_) setFreezeRotation(freeze);
    setSimulated(simulated);
    if (bullet != bullet_) setBullet(bullet);
    if (!(v == velocity())) setVelocity(v);
}

}  // namespace engine
