/*
 * Owns the Box2D world and drives it one fixed step at a time, translating between engine
 * components and Box2D objects. Colliders, bodies and joints register in tables here, and a step
 * walks those tables to push transforms in, simulate, and write poses back. During the simulation
 * Box2D's callbacks hand contact changes to the world, which delivers events at the end of the
 * step, once Box2D is unlocked again. Between steps, frame() blends the poses of interpolated
 * bodies for display.
 */
#include "engine/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cassert>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {
Collider* colliderOf(const b2Fixture* f) {
    // GetUserData has no const overload in Box2D 2.4.
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
}  // namespace

// Box2D calls these inside its step (and when fixtures or bodies go away): they only record.
class ContactListener final : public b2ContactListener, public b2ContactFilter {
  public:
    explicit ContactListener(PhysicsWorld& physics) : physics_(physics) {}

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Vec2 points[2];
        int count = 0;
        Vec2 normal;
        // Sensor contacts have no manifold in Box2D, so they pass on zero points and a default
        // normal.
        if (!fa->IsSensor() && !fb->IsSensor()) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            count = std::min(contact->GetManifold()->pointCount, 2);
            for (int i = 0; i < count; ++i)
                points[i] = {wm.points[i].x, wm.points[i].y};
            // Box2D's normal points from fixture A to fixture B, so the fixtures must be handed on
            // in the same order.
            normal = {wm.normal.x, wm.normal.y};
        }
        physics_.beginContact(fa, fb, points, count, normal);
    }
    void EndContact(b2Contact* contact) override {
        physics_.endContact(contact->GetFixtureA(), contact->GetFixtureB());
    }
    // The object layers decide, through the world's collision matrix (all 32 layers; Box2D's own
    // filter bits are 16 wide).
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider* a = colliderOf(fa);
        const Collider* b = colliderOf(fb);
        // A fixture without a collider has no layer to look up, so it collides with everything.
        if (!a || !b) return true;
        return physics_.layersCollide(a->rt_.layer, b->rt_.layer);
    }

  private:
    PhysicsWorld& physics_;
};

// Box2D calls these when destroying a body takes its joints and fixtures along. The components
// hold raw pointers to them, which must be dropped before the memory is released.
class DestructionListener final : public b2DestructionListener {
  public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->jointGone();
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider* c = colliderOf(fixture)) std::erase(c->rt_.fixtures, fixture);
    }
};

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : b2_(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))),
      listener_(std::make_unique<ContactListener>(*this)),
      destruction_(std::make_unique<DestructionListener>()) {
    b2_->SetContactListener(listener_.get());
    b2_->SetContactFilter(listener_.get());
    b2_->SetDestructionListener(destruction_.get());
    // A default definition is a static body at the origin. It gets no fixtures, so it only serves
    // as an anchor.
    b2BodyDef def;
    ground_ = b2_->CreateBody(&def);
    colliders_.reserve(512);
    freeColliderSlots_.reserve(512);
    bodies_.reserve(512);
    movers_.reserve(32);
    events_.reserve(512);
    ending_.reserve(256);
    overlapPairs_.reserve(64);
    colliderScratch_.reserve(64);
    queryScratch_.reserve(64);
    kinematicScratch_.reserve(16);
    // Until a step reads the real masks, every layer collides with every other.
    matrix_.fill(0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
    // Objects are gone before systems (World's destructor); nothing may call back now.
    b2_->SetContactListener(nullptr);
    b2_->SetDestructionListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = b2_->GetGravity();
    return {g.x, g.y};
}

// Sleeping bodies are not integrated, so without waking them a resting body would ignore the new
// gravity.
void PhysicsWorld::setGravity(Vec2 g) {
    b2_->SetGravity(b2Vec2(g.x, g.y));
    for (b2Body* b = b2_->GetBodyList(); b; b = b->GetNext())
        b->SetAwake(true);
}

int PhysicsWorld::bodyCount() const {
    return b2_->GetBodyCount() - 1;  // the ground anchor of world joints
}

// Box2D's list also holds pairs whose bounding boxes overlap while their shapes do not, hence the
// touching test.
int PhysicsWorld::contactCount() const {
    int n = 0;
    for (const b2Contact* c = b2_->GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) ++n;
    return n;
}

// Reads row a and bit b only, so the answer is the same for both argument orders only when the
// matrix is symmetric.
bool PhysicsWorld::layersCollide(int a, int b) const {
    return (matrix_[static_cast<std::size_t>(a & 31)] >> (b & 31)) & 1u;
}

// ---- Tables -----------------------------------------------------------------------------------

ColliderHandle PhysicsWorld::registerCollider(Collider& c) {
    std::uint32_t slot;
    if (!freeColliderSlots_.empty()) {
        slot = freeColliderSlots_.back();
        freeColliderSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(colliders_.size());
        colliders_.push_back({});
    }
    colliders_[slot].collider = &c;
    return {slot, colliders_[slot].generation};
}

void PhysicsWorld::unregisterCollider(Collider& c) {
    const ColliderHandle h = c.rt_.handle;
    // A stale or already released handle does not resolve to this collider, so a second call
    // changes nothing and cannot free the slot twice.
    if (resolve(h) != &c) return;
    colliders_[h.slot].collider = nullptr;
    // If slot 4 was handed out with generation 1, the next owner gets {4, 2}, and a queued {4, 1}
    // resolves to null instead of to the new collider.
    ++colliders_[h.slot].generation;
    freeColliderSlots_.push_back(h.slot);
    c.rt_.handle = {};
}

Collider* PhysicsWorld::resolve(ColliderHandle h) const {
    // This also rejects a default handle, whose slot is 0xFFFFFFFF.
    if (h.slot >= colliders_.size()) return nullptr;
    const ColliderSlot& s = colliders_[h.slot];
    return s.generation == h.generation ? s.collider : nullptr;
}

void PhysicsWorld::registerBody(Rigidbody2D& rb) {
    rb.rt_.slot = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
}

void PhysicsWorld::unregisterBody(Rigidbody2D& rb) {
    // Done before the slot check, so a queued move is dropped even for a body that is not in the
    // table.
    std::erase(movers_, &rb);
    const int slot = rb.rt_.slot;
    if (slot < 0 || slot >= static_cast<int>(bodies_.size()) || bodies_[slot] != &rb) return;
    // The last body fills the gap to keep the array dense: removing A from [A, B, C] leaves [C, B]
    // with C's slot set to 0. Order is not kept.
    bodies_[slot] = bodies_.back();
    bodies_[slot]->rt_.slot = slot;
    bodies_.pop_back();
    // Must come last: when rb is itself the last body, the line that updates the moved body's slot
    // has just written to rb.
    rb.rt_.slot = -1;
}

void PhysicsWorld::registerJoint(Joint2D& j) {
    joints_.push_back(&j);
}

void PhysicsWorld::unregisterJoint(Joint2D& j) {
    std::erase(joints_, &j);
    std::erase(pendingJoints_, &j);
}

// A joint is queued once however often it asks, so a step does not try to create it twice.
void PhysicsWorld::requestJoint(Joint2D& j) {
    if (std::find(pendingJoints_.begin(), pendingJoints_.end(), &j) == pendingJoints_.end())
        pendingJoints_.push_back(&j);
}

b2Body* PhysicsWorld::createBody(const b2BodyDef& def) {
    assert(!b2_->IsLocked() && "bodies cannot be made inside a physics step");
    return b2_->CreateBody(&def);
}

void PhysicsWorld::destroyBody(b2Body* body) {
    assert(!b2_->IsLocked() && "bodies cannot be destroyed inside a physics step");
    b2_->DestroyBody(body);
}

// Removes what the tables still hold about a component before its memory goes. The checks let it
// run after the component's own cleanup.
void PhysicsWorld::componentDestroyed(Component& component) {
    if (auto* c = GameObject::as<Collider>(&component)) {
        // onDestroy does this; a collider that never went live never registered.
        if (c->rt_.physics == this) {
            c->detach();
            unregisterCollider(*c);
            c->rt_.physics = nullptr;
        }
        return;
    }
    if (auto* rb = GameObject::as<Rigidbody2D>(&component)) {
        if (rb->rt_.body) rb->destroyBody();
        forgetRigidbody(*rb);
        // Joints attached to this body would keep a dangling pointer, so they lose it and are
        // marked broken.
        for (Joint2D* j : joints_) {
            if (j->connectedBody_ != rb) continue;
            j->connectedBody_ = nullptr;
            j->rt_.broken = true;
        }
        return;
    }
    if (auto* j = GameObject::as<Joint2D>(&component)) {
        if (j->rt_.physics == this) j->onDestroy();
    }
}

void PhysicsWorld::forgetRigidbody(Rigidbody2D& rb) {
    // Disabled colliders remember their last body; it must not outlive them.
    for (ColliderSlot& s : colliders_)
        if (s.collider && s.collider->rt_.rigidbody == &rb && !s.collider->rt_.body)
            s.collider->rt_.rigidbody = nullptr;
}

void PhysicsWorld::sceneUnloaded() {
    events_.clear();
    // nextEvent_ indexes events_, so the two are reset together.
    nextEvent_ = 0;
    ending_.clear();
    overlapPairs_.clear();
    pairs_.clear();
}

// ---- Step -------------------------------------------------------------------------------------

void PhysicsWorld::fixedStep(float dt) {
    ++stepIndex_;
    // Without a bound world there are no layer settings to read, and the cached matrix stays as it
    // is.
    if (world_) {
        bool matrixChanged = false;
        for (int i = 0; i < 32; ++i) {
            const std::uint32_t row = world_->layers().collisionMask(i);
            if (row != matrix_[static_cast<std::size_t>(i)]) {
                matrix_[static_cast<std::size_t>(i)] = row;
                matrixChanged = true;
            }
        }
        // Contacts remember an earlier filter decision. Refilter makes Box2D ask ShouldCollide
        // again, both for existing contacts and for pairs that were rejected; it touches every
        // fixture, so it runs only after a change.
        if (matrixChanged)
            for (b2Body* b = b2_->GetBodyList(); b; b = b->GetNext())
                for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                    f->Refilter();
    }
    // Code may have moved transforms since the last step: bodies follow them.
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]->rt_.body->IsEnabled()) bodies_[i]->syncFromTransform();
    bool newPairs = false;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i].collider;
        if (!c || !c->rt_.body) continue;
        if (c->rt_.ownBody && c->syncOwnBody()) newPairs = true;
        c->syncFilter();
    }
    // A joint that was created is replaced by the last one in the queue, and i stays put so that
    // one is tried too. Joints that cannot be created yet wait for the next step.
    for (std::size_t i = 0; i < pendingJoints_.size();) {
        if (pendingJoints_[i]->tryCreate()) {
            pendingJoints_[i] = pendingJoints_.back();
            pendingJoints_.pop_back();
        } else {
            ++i;
        }
    }

    for (Rigidbody2D* rb : movers_)
        rb->beginMove(dt);
    // Static bodies moved their broad-phase boxes: pairs are looked for first thing in the
    // step, as after a SetTransform.
    if (newPairs) const_cast<b2ContactManager&>(b2_->GetContactManager()).FindNewContacts();
    // Set around the simulation only, so it is already off when events are delivered.
    stepping_ = true;
    b2_->Step(dt, velocityIterations_, positionIterations_);
    stepping_ = false;
    for (Rigidbody2D* rb : movers_)
        rb->endMove();
    // A move request lasts for one step. The list is emptied before delivery, so requests made by
    // event handlers count for the next step.
    movers_.clear();

    // Poses go back before events are delivered, so handlers see transforms from after the step.
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        bodies_[i]->writeToTransform();
    kinematicOverlapPass();
    // Last, because handlers may create or destroy bodies, which Box2D does not allow while it is
    // stepping.
    deliverEvents();
}

void PhysicsWorld::frame(float /*dt*/) {
    if (!world_) return;
    const Time& t = world_->time();
    // Scaled time not yet simulated, as a share of a step.
    const double behind = t.time() - t.fixedTime();
    // With a 0.02 step, a time of 1.015 and a fixed time of 1.0, 0.015 is left over and alpha is
    // 0.75. The clamp keeps a pose from being pushed beyond the last two steps.
    const float alpha = std::clamp(static_cast<float>(behind / t.fixedDeltaTime()), 0.0f, 1.0f);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        if (!rb->interpolate_ || !rb->rt_.body->IsEnabled() ||
            rb->rt_.body->GetType() == b2_staticBody)
            continue;
        rb->interpolateTransform(alpha);
    }
}

}  // namespace engine
