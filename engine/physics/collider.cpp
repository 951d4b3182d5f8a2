/*
 * Manages the Box2D fixtures behind a collider from creation to destruction. onCreate() registers
 * with the physics world and gets a handle, onEnable() attaches to a rigidbody's body or to a
 * static body of its own, and createFixtures() turns the pieces from the derived buildShapes()
 * into fixtures. Setters store their value and pass it to live fixtures, so they also work before
 * a body exists. The state in rt_ ties this together: a null body means not live, and a null
 * physics makes enabling, disabling and destroying do nothing. Exits caused by detaching reach
 * components through deliverEvents().
 */
#include "engine/physics/collider.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_fixture.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_list.h"
#include "engine/physics/static_body_move.h"

namespace engine {

namespace {
std::atomic<bool> gWarnedNoPhysics{false};

// Keeps x, y and the z rotation, turned from degrees into radians; scale is left out because it is
// baked into the shapes.
b2Transform poseOf(const Transform& t) {
    const Vec3 p = t.position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(t.rotationZ() * kDegToRad));
}
}  // namespace

Collider::~Collider() = default;

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (!rt_.body) return;
    // Switched in place: a pair that stays a trigger pair (the other side is a trigger) goes on
    // untouched, one that changes kind exits as what it was and enters as what it is.
    for (b2Fixture* f : rt_.fixtures)
        f->SetSensor(trigger);
    // Must follow SetSensor: triggerChanged() compares the fixtures' new sensor flags with the
    // kind recorded for each pair.
    rt_.physics->triggerChanged(*this);
    rt_.physics->deliverEvents();
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : rt_.fixtures)
        f->SetFriction(friction);
}

void Collider::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : rt_.fixtures)
        f->SetRestitution(bounciness);
}

void Collider::setDensity(float density) {
    density_ = density;
    for (b2Fixture* f : rt_.fixtures)
        f->SetDensity(density);
    // SetDensity leaves the body's mass as it was until the mass is computed again.
    if (rt_.rigidbody) rt_.rigidbody->refreshMass();
}

void Collider::setOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    shapeChanged();
}

Bounds Collider::bounds() const {
    const Vec3 at = transform().position();
    if (!rt_.body || rt_.fixtures.empty()) return {at, {}};
    // From the transform rather than the body: code may have moved it since the last step.
    const b2Transform xf = poseOf(rt_.rigidbody ? rt_.rigidbody->transform() : transform());
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    // Combining with the zeroed box would pull in the world origin: a shape spanning x 10 to 11
    // would report 0 to 11.
    bool first = true;
    for (const b2Fixture* f : rt_.fixtures) {
        const b2Shape* shape = f->GetShape();
        for (int32 i = 0; i < shape->GetChildCount(); ++i) {
            b2AABB a;
            shape->ComputeAABB(&a, xf, i);
            // A circle's m_radius is its real size, so taking it off would shrink the box to a
            // point.
            if (shape->GetType() != b2Shape::e_circle) {
                // Polygons and edges carry a thin solver skin; bounds describe the outline.
                const b2Vec2 skin(shape->m_radius, shape->m_radius);
                a.lowerBound += skin;
                a.upperBound -= skin;
            }
            if (first) {
                box = a;
                first = false;
            } else {
                box.Combine(a);
            }
        }
    }
    const b2Vec2 c = box.GetCenter(), e = box.GetExtents();
    return {{c.x, c.y, at.z}, {e.x, e.y, 0}};
}

// Tests against the body's pose, while bounds() reads the transform. A chain has no inside and
// contains no point.
bool Collider::overlapPoint(Vec2 p) const {
    for (const b2Fixture* f : rt_.fixtures)
        if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
    return false;
}

bool Collider::isTouching(const Collider& other) const {
    return rt_.physics && rt_.physics->touching(*this, other);
}

// ---- Life cycle -------------------------------------------------------------------------------

void Collider::onCreate() {
    rt_.physics = world().system<PhysicsWorld>();
    if (!rt_.physics) {
        // exchange() lets the first collider warn and keeps later ones quiet, across all worlds of
        // the process.
        if (!gWarnedNoPhysics.exchange(true))
            spdlog::warn("{} on '{}' does nothing: the world has no PhysicsWorld system",
                         typeName(), gameObject().path());
        return;
    }
    rt_.physics->bind(world());
    rt_.handle = rt_.physics->registerCollider(*this);
}

void Collider::onEnable() {
    attach();
}

void Collider::onDisable() {
    if (!rt_.physics) return;
    detach();
    rt_.physics->deliverEvents();
}

void Collider::onDestroy() {
    if (!rt_.physics) return;
    // The order matters: detach() creates the pair endings, flushEventsOf() sends them while the
    // handle still resolves, and only then does the collider leave the registry.
    detach();
    rt_.physics->flushEventsOf(rt_.handle);
    rt_.physics->unregisterCollider(*this);
    rt_.physics = nullptr;
}

void Collider::attach() {
    if (!rt_.physics || rt_.body || !isActiveAndEnabled()) return;
    Rigidbody2D* rb = gameObject().getComponentInParent<Rigidbody2D>();
    if (rb && rb->rt_.body) {
        rt_.body = rb->rt_.body;
        rt_.rigidbody = rb;
        rt_.ownBody = false;
    } else {
        rt_.rigidbody = nullptr;
        b2BodyDef def;
        def.type = b2_staticBody;
        const b2Transform xf = poseOf(transform());
        def.position = xf.p;
        def.angle = xf.q.GetAngle();
        rt_.body = rt_.physics->createBody(def);
        rt_.ownBody = true;
        // The body was just placed from this version, so syncOwnBody() has nothing to do until the
        // transform changes.
        rt_.writtenVersion = transform().version();
    }
    createFixtures();
    if (rt_.rigidbody) rt_.rigidbody->refreshMass();
}

void Collider::detach() {
    if (!rt_.body) return;
    for (b2Fixture* f : rt_.fixtures)
        rt_.body->DestroyFixture(f);
    rt_.fixtures.clear();
    if (rt_.ownBody) {
        rt_.physics->destroyBody(rt_.body);
    } else if (rt_.rigidbody && rt_.rigidbody->rt_.body) {
        rt_.rigidbody->refreshMass();
    }
    // rt_.rigidbody stays: the exits about to be delivered still reach the body's object.
    rt_.body = nullptr;
    rt_.ownBody = false;
    // Comes after the fixtures are destroyed, since it lifts the waiting time from endings those
    // contacts have just recorded.
    rt_.physics->releasePairs(rt_.handle);
}

ShapeFrame Collider::frameOnBody() const {
    ShapeFrame frame;
    const Vec3 s = transform().lossyScale();
    frame.scale = {s.x, s.y};
    if (rt_.rigidbody && &rt_.rigidbody->gameObject() != &gameObject()) {
        const Transform& bt = rt_.rigidbody->transform();
        const Vec3 p = transform().position(), bp = bt.position();
        // Rotating by the negative body angle brings the world offset into body space: with the
        // body at (2, 0) turned 90 degrees, a collider at (2, 3) gets origin (3, 0).
        const float br = -bt.rotationZ() * kDegToRad;
        const float dx = p.x - bp.x, dy = p.y - bp.y;
        frame.origin = {dx * std::cos(br) - dy * std::sin(br),
                        dx * std::sin(br) + dy * std::cos(br)};
        const float rel = (transform().rotationZ() - bt.rotationZ()) * kDegToRad;
        frame.cos = std::cos(rel);
        frame.sin = std::sin(rel);
    }
    return frame;
}

void Collider::createFixtures() {
    // The scratch list belongs to the physics world and is shared, so its pieces last only until
    // the next build.
    ShapeList& list = rt_.physics->shapeScratch();
    list.clear();
    buildShapes(list, frameOnBody());
    // syncOwnBody() compares against this scale, and syncFilter() against the layer below, to
    // notice later changes.
    rt_.scale = transform().lossyScale();
    rt_.layer = gameObject().layer();
    if (list.rejected() > 0)
        spdlog::warn("{} on '{}': {} degenerate piece(s) left out of the shape", typeName(),
                     gameObject().path(), list.rejected());
    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = density_;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const ShapeList::Piece& p : list.pieces()) {
        def.shape = p.type == b2Shape::e_circle ? static_cast<const b2Shape*>(&p.circle)
                                                : static_cast<const b2Shape*>(&p.polygon);
        // CreateFixture clones the shape, so reusing the scratch list afterwards leaves the
        // fixture intact.
        rt_.fixtures.push_back(rt_.body->CreateFixture(&def));
    }
    if (!list.chain().empty()) {
        const auto& v = list.chain();
        // The end segments below need at least two points. For points (0, 0) and (1, 0), prev is
        // (-1, 0) and next is (2, 0).
        const std::size_t n = v.size();
        // Ghost vertices continue the end segments, so that bodies slide off the ends cleanly.
        const b2Vec2 prev = v[0] + (v[0] - v[1]);
        const b2Vec2 next = v[n - 1] + (v[n - 1] - v[n - 2]);
        // Box2D chains collide on one side only; a second chain running backwards makes the
        // edge solid from both sides while keeping the smooth joints.
        b2ChainShape forward;
        forward.CreateChain(v.data(), static_cast<int32>(n), prev, next);
        def.shape = &forward;
        rt_.fixtures.push_back(rt_.body->CreateFixture(&def));
        std::vector<b2Vec2>& back = rt_.physics->chainScratch();
        back.assign(v.rbegin(), v.rend());
        b2ChainShape backward;
        backward.CreateChain(back.data(), static_cast<int32>(n), next, prev);
        def.shape = &backward;
        rt_.fixtures.push_back(rt_.body->CreateFixture(&def));
    }
}

void Collider::shapeChanged() {
    if (!rt_.body) return;
    ShapeList& list = rt_.physics->shapeScratch();
    list.clear();
    buildShapes(list, frameOnBody());
    // A capsule resized from 1 by 2 to 1 by 1 goes from three pieces to one circle and is rebuilt,
    // with its exits sent. A chain is rebuilt on each change.
    bool sameKinds = list.chain().empty() && list.pieces().size() == rt_.fixtures.size();
    for (std::size_t i = 0; sameKinds && i < rt_.fixtures.size(); ++i)
        sameKinds = rt_.fixtures[i]->GetType() == list.pieces()[i].type;
    if (!sameKinds) {
        detach();
        attach();
        rt_.physics->deliverEvents();
        return;
    }
    // Reshape in place: contacts survive, so a resized trigger does not enter again.
    for (std::size_t i = 0; i < rt_.fixtures.size(); ++i) {
        const ShapeList::Piece& p = list.pieces()[i];
        b2Shape* shape = rt_.fixtures[i]->GetShape();
        if (p.type == b2Shape::e_circle)
            *static_cast<b2CircleShape*>(shape) = p.circle;
        else
            *static_cast<b2PolygonShape*>(shape) = p.polygon;
    }
    rt_.scale = transform().lossyScale();
    // Setting the same pose makes Box2D recompute the broad-phase boxes from the reshaped
    // fixtures; without it, pairs would be sought with the old outline.
    rt_.body->SetTransform(rt_.body->GetPosition(), rt_.body->GetAngle());
    if (rt_.body->GetType() != b2_staticBody) rt_.body->SetAwake(true);
    if (rt_.rigidbody) rt_.rigidbody->refreshMass();
}

bool Collider::syncOwnBody() {
    const std::uint64_t v = transform().version();
    if (v == rt_.writtenVersion) return false;
    rt_.writtenVersion = v;
    const b2Transform xf = poseOf(transform());
    // The angle read back from the rotation, as before; for an unrotated body atan2 would only
    // return the (signed) zero sine.
    const float angle = xf.q.s == 0 && xf.q.c == 1 ? xf.q.s : xf.q.GetAngle();
    const bool remade = moveStaticBody(*rt_.body, xf.p, angle);
    // The body's pose holds no scale, so a changed scale has to be put into the shapes.
    if (!(transform().lossyScale() == rt_.scale)) shapeChanged();
    return remade;
}

void Collider::syncFilter() {
    const int layer = gameObject().layer();
    if (layer == rt_.layer) return;
    rt_.layer = layer;
    for (b2Fixture* f : rt_.fixtures)
        f->Refilter();
    // Refilter() only marks work for the next step, and contacts between sleeping bodies are not
    // updated there.
    if (rt_.body->GetType() != b2_staticBody) rt_.body->SetAwake(true);
}

void Collider::inspect(Inspector& in) {
    bool trigger = isTrigger_;
    in.field("isTrigger", trigger);
    setIsTrigger(trigger);
    float friction = friction_, bounciness = bounciness_, density = density_;
    in.field("friction", friction);
    in.field("bounciness", bounciness);
    in.field("density", density);
    // These three setters do not compare for themselves, so the checks here spare the fixtures and
    // the mass when nothing was edited.
    if (friction != friction_) setFriction(friction);
    if (bounciness != bounciness_) setBounciness(bounciness);
    if (density != density_) setDensity(density);
    Vec2 offset = offset_;
    in.field("offset", offset);
    setOffset(offset);
}

}  // namespace engine
