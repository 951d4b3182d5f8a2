// Contact bookkeeping of the physics world: Box2D's per-fixture contacts folded into collider
// pairs, the overlap pass for kinematic bodies, and the delivery of events to components.
#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {
Collider* colliderOf(const b2Fixture* f) {
    // GetUserData has no const overload in Box2D 2.4.
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
// Undoes key(): the low 32 bits come first and the high 32 bits second, so 0x200000005 gives {5,
// 2}.
ColliderHandle handleOf(std::uint64_t key) {
    return {static_cast<std::uint32_t>(key & 0xFFFFFFFFu), static_cast<std::uint32_t>(key >> 32)};
}
Vec2 velocityOf(const b2Body* b) {
    const b2Vec2 v = b->GetLinearVelocity();
    return {v.x, v.y};
}
}  // namespace

// Folds a fixture contact into its collider pair. A capsule resting on a box may touch with
// several fixtures, but the pair enters once, at the first of them. The event is only queued,
// because Box2D is locked during its callbacks and handlers must be free to change bodies.
void PhysicsWorld::beginContact(b2Fixture* fa, b2Fixture* fb, const Vec2* points, int count,
                                Vec2 normal) {
    Collider* ca = colliderOf(fa);
    Collider* cb = colliderOf(fb);
    if (!ca || !cb) return;
    std::uint64_t ka = ca->rt_.handle.key(), kb = cb->rt_.handle.key();
    // The smaller key goes first, so both orders find the same entry. Fixtures and normal are
    // swapped along with it, which keeps velocityA with a and the normal pointing from a to b.
    if (ka > kb) {
        std::swap(ka, kb);
        std::swap(fa, fb);
        normal = -normal;
    }
    bool inserted = false;
    ContactPairs::Entry& e = pairs_.findOrInsert(ka, kb, inserted);
    const int before = e.total();
    ++e.contacts;
    if (before > 0) return;
    if (e.ending) {
        // Touching again before its exit was decided: the pair never left.
        e.ending = false;
        return;
    }
    e.trigger = fa->IsSensor() || fb->IsSensor();
    ContactEvent ev;
    ev.kind = e.trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter;
    ev.a = handleOf(ka);
    ev.b = handleOf(kb);
    ev.pointCount = static_cast<std::uint8_t>(count);
    for (int i = 0; i < count; ++i)
        ev.points[i] = points[i];
    ev.normal = normal;
    ev.velocityA = velocityOf(fa->GetBody());
    ev.velocityB = velocityOf(fb->GetBody());
    events_.push_back(ev);
}

// Takes one fixture contact off the pair; an exit is considered once the last is gone and no
// overlap holds the pair either.
void PhysicsWorld::endContact(b2Fixture* fa, b2Fixture* fb) {
    const Collider* ca = colliderOf(fa);
    const Collider* cb = colliderOf(fb);
    if (!ca || !cb) return;
    std::uint64_t ka = ca->rt_.handle.key(), kb = cb->rt_.handle.key();
    if (ka > kb) std::swap(ka, kb);
    ContactPairs::Entry* e = pairs_.find(ka, kb);
    if (!e || e->contacts == 0) return;
    --e->contacts;
    if (e->total() == 0) markEnding(*e);
}

// Records a possible exit instead of queuing one, so that a pair touching again before
// resolveEndings() runs sends nothing. A pair that parts twice in that time is listed twice; once
// the first listing has led to an exit, the second finds the entry gone and is dropped.
void PhysicsWorld::markEnding(ContactPairs::Entry& e) {
    if (e.ending) return;
    e.ending = true;
    e.soft = softChanges_;
    e.softStep = stepIndex_;
    ending_.emplace_back(e.a, e.b);
}

// Decides the recorded endings. Those still waiting are moved to the front of ending_, which is
// then cut to that length; kept never passes i, so no unread key is overwritten.
void PhysicsWorld::resolveEndings() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ending_.size(); ++i) {
        const auto key = ending_[i];
        ContactPairs::Entry* e = pairs_.find(key.first, key.second);
        if (!e || !e->ending) continue;
        if (e->total() > 0) {
            e->ending = false;
            continue;
        }
        // A soft ending waits two steps: Box2D finds the pair again at the end of the next
        // step and reports it touching in the one after.
        if (e->soft && stepIndex_ < e->softStep + 2) {
            // With softStep 10, the pair waits during steps 10 and 11 and may exit from step 12.
            ending_[kept++] = key;
            continue;
        }
        ContactEvent ev;
        ev.kind = e->trigger ? ContactEvent::Kind::TriggerExit : ContactEvent::Kind::CollisionExit;
        ev.a = handleOf(key.first);
        ev.b = handleOf(key.second);
        // Erasing invalidates e, so the kind is read first. The next touch then starts a new entry
        // and a new enter event.
        pairs_.erase(key.first, key.second);
        events_.push_back(ev);
    }
    ending_.resize(kept);
}

// Lets a collider's exits go out at once when it leaves its body. The fixtures are gone, so
// waiting for the old contact to come back would only delay the exit.
void PhysicsWorld::releasePairs(ColliderHandle h) {
    const std::uint64_t k = h.key();
    for (const auto& key : ending_) {
        if (key.first != k && key.second != k) continue;
        if (ContactPairs::Entry* e = pairs_.find(key.first, key.second)) e->soft = false;
    }
    for (std::size_t i = 0; i < overlapPairs_.size();) {
        const auto key = overlapPairs_[i];
        if (key.first != k && key.second != k) {
            ++i;
            continue;
        }
        // The last key fills the gap, so i stays put to examine it next.
        overlapPairs_[i] = overlapPairs_.back();
        overlapPairs_.pop_back();
        if (ContactPairs::Entry* e = pairs_.find(key.first, key.second)) {
            e->overlap = false;
            if (e->total() == 0) {
                markEnding(*e);
                e->soft = false;
            }
        }
    }
}

// Needs a live body. Reports a kind change as an exit of the old kind followed by an enter of the
// new one, without the contact having ended.
void PhysicsWorld::triggerChanged(Collider& c) {
    for (b2ContactEdge* edge = c.rt_.body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        const Collider* ca = colliderOf(fa);
        const Collider* cb = colliderOf(fb);
        if (!ca || !cb || (ca != &c && cb != &c)) continue;
        std::uint64_t ka = ca->rt_.handle.key(), kb = cb->rt_.handle.key();
        if (ka > kb) std::swap(ka, kb);
        ContactPairs::Entry* e = pairs_.find(ka, kb);
        const bool trigger = fa->IsSensor() || fb->IsSensor();
        // After the first fixture contact has updated e->trigger, the pair's other contacts match
        // it and are skipped, so the exchange is sent once.
        if (!e || e->ending || e->trigger == trigger) continue;
        ContactEvent ev;
        ev.kind = e->trigger ? ContactEvent::Kind::TriggerExit : ContactEvent::Kind::CollisionExit;
        ev.a = handleOf(ka);
        ev.b = handleOf(kb);
        events_.push_back(ev);
        ev.kind = trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter;
        if (!trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            ev.pointCount =
                static_cast<std::uint8_t>(std::min(contact->GetManifold()->pointCount, 2));
            // True when Box2D's fixture A belongs to the event's b, so that each velocity lands on
            // its own side.
            const bool flipped = colliderOf(fa)->rt_.handle.key() != ka;
            for (int i = 0; i < ev.pointCount; ++i)
                ev.points[i] = {wm.points[i].x, wm.points[i].y};
            ev.normal = flipped ? Vec2{-wm.normal.x, -wm.normal.y} : Vec2{wm.normal.x, wm.normal.y};
            ev.velocityA = velocityOf((flipped ? fb : fa)->GetBody());
            ev.velocityB = velocityOf((flipped ? fa : fb)->GetBody());
        }
        events_.push_back(ev);
        e->trigger = trigger;
    }
}

// A pair waiting for a soft exit has a zero total and counts as not touching, though its exit has
// not been sent.
bool PhysicsWorld::touching(const Collider& a, const Collider& b) {
    std::uint64_t ka = a.rt_.handle.key(), kb = b.rt_.handle.key();
    if (ka > kb) std::swap(ka, kb);
    const ContactPairs::Entry* e = pairs_.find(ka, kb);
    return e && e->total() > 0;
}

// ---- Kinematic overlaps -----------------------------------------------------------------------

// Box2D only makes contacts that involve a dynamic body, but a kinematic body's triggers (a
// flying character collecting pick-ups) must still meet static and kinematic colliders. This
// pass finds those overlaps itself and feeds them into the same pair table.
void PhysicsWorld::kinematicOverlapPass() {
    struct Query final : b2QueryCallback {
        PhysicsWorld* self;
        b2Fixture* mine;
        int child;
        b2Transform xf;
        bool ReportFixture(b2Fixture* other) override {
            b2Body* ob = other->GetBody();
            b2Body* mb = mine->GetBody();
            if (ob == mb || ob->GetType() == b2_dynamicBody) return true;
            // Two kinematic bodies: handle the pair from one side only.
            if (ob->GetType() == b2_kinematicBody && std::less<const b2Body*>()(ob, mb))
                return true;
            // Passing this means at least one side is a sensor, which is why overlapFound() can
            // set trigger without looking.
            if (!mine->IsSensor() && !other->IsSensor()) return true;
            Collider* a = colliderOf(mine);
            Collider* b = colliderOf(other);
            if (!a || !b || !self->layersCollide(a->rt_.layer, b->rt_.layer)) return true;
            const b2Shape* os = other->GetShape();
            // The query compares boxes only, so the exact shapes are tested here. One overlapping
            // child settles it for the fixture.
            for (int32 i = 0; i < os->GetChildCount(); ++i) {
                if (b2TestOverlap(mine->GetShape(), child, os, i, xf, ob->GetTransform())) {
                    self->overlapFound(*a, *b);
                    break;
                }
            }
            return true;
        }
    };
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        b2Body* body = bodies_[i]->rt_.body;
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Query q;
            q.self = this;
            q.mine = f;
            q.xf = body->GetTransform();
            for (int32 c = 0; c < f->GetShape()->GetChildCount(); ++c) {
                q.child = c;
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, q.xf, c);
                b2_->QueryAABB(&q, box);
            }
        }
    }
    // Overlaps not seen in this pass have ended.
    for (std::size_t i = 0; i < overlapPairs_.size();) {
        const auto key = overlapPairs_[i];
        ContactPairs::Entry* e = pairs_.find(key.first, key.second);
        // overlapFound() stamps the pairs it sees with stepIndex_; an older stamp means the
        // overlap is over.
        if (e && e->overlapStep == stepIndex_) {
            ++i;
            continue;
        }
        overlapPairs_[i] = overlapPairs_.back();
        overlapPairs_.pop_back();
        if (!e) continue;
        e->overlap = false;
        if (e->total() > 0) continue;
        // The body stopped being kinematic: Box2D's own contact takes over a step later.
        const bool soft = softChanges_;
        // markEnding() takes softness from softChanges_, so it is borrowed for this pair and put
        // back afterwards.
        softChanges_ = e->overlapGrace >= stepIndex_;
        markEnding(*e);
        softChanges_ = soft;
    }
}

// Marks the overlaps of a body whose type changes. Changed at step 10, the grace is 11, so an
// overlap lost in pass 10 or 11 ends softly and one lost at 12 ends without waiting.
void PhysicsWorld::bodyTypeChanged(b2Body& body) {
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const Collider* c = colliderOf(f);
        if (!c) continue;
        const std::uint64_t k = c->rt_.handle.key();
        for (const auto& key : overlapPairs_)
            if (key.first == k || key.second == k)
                if (ContactPairs::Entry* e = pairs_.find(key.first, key.second))
                    e->overlapGrace = stepIndex_ + 1;
    }
}

void PhysicsWorld::overlapFound(Collider& a, Collider& b) {
    std::uint64_t ka = a.rt_.handle.key(), kb = b.rt_.handle.key();
    if (ka > kb) std::swap(ka, kb);
    bool inserted = false;
    ContactPairs::Entry& e = pairs_.findOrInsert(ka, kb, inserted);
    // Stamped before the early return, or a continuing overlap would look ended when the pass
    // finishes.
    e.overlapStep = stepIndex_;
    if (e.overlap) return;
    const int before = e.total();
    e.overlap = true;
    overlapPairs_.emplace_back(ka, kb);
    if (before > 0) return;
    if (e.ending) {
        e.ending = false;
        return;
    }
    e.trigger = true;
    ContactEvent ev;
    ev.kind = ContactEvent::Kind::TriggerEnter;
    ev.a = handleOf(ka);
    ev.b = handleOf(kb);
    events_.push_back(ev);
}

// ---- Delivery ---------------------------------------------------------------------------------

void PhysicsWorld::deliverEvents() {
    // A handler that disables a collider calls this again; the nested call returns and the loop
    // below picks up the new events. While Box2D is locked, events stay queued for a later call.
    if (delivering_ || b2_->IsLocked()) return;
    delivering_ = true;
    for (;;) {
        // Repeated each round, since handlers can end more pairs. Soft endings still waiting add
        // no event and do not keep the loop alive.
        resolveEndings();
        if (nextEvent_ >= events_.size()) break;
        while (nextEvent_ < events_.size()) {
            const ContactEvent e = events_[nextEvent_++];  // copy: handlers may add events
            dispatch(e);
        }
    }
    // Cleared only at the end, so the indices used by flushEventsOf() inside a handler stay valid.
    events_.clear();
    nextEvent_ = 0;
    delivering_ = false;
}

void PhysicsWorld::flushEventsOf(ColliderHandle h) {
    if (!delivering_) {
        deliverEvents();
        return;
    }
    // Inside a handler (the collider destroyed at once): its events cannot wait for the outer
    // loop, which would find the collider gone.
    resolveEndings();
    for (std::size_t i = nextEvent_; i < events_.size(); ++i) {
        if (!(events_[i].a == h) && !(events_[i].b == h)) continue;
        const ContactEvent e = events_[i];
        events_[i].a = {};  // consumed: the outer loop skips it
        dispatch(e);
    }
}

// The holder of the smaller key hears first. If its handler leaves either handle without a
// collider, the second call sends nothing.
void PhysicsWorld::dispatch(const ContactEvent& e) {
    deliverTo(e.a, e.b, e, true);
    deliverTo(e.b, e.a, e, false);
}

namespace {
// The receiving collider's object, then its body's object when the collider sits on a child.
GameObject* targetOf(Collider& receiver, int which) {
    if (which == 0) return &receiver.gameObject();
    Rigidbody2D* rb = receiver.attachedRigidbody();
    // Null on the second round when both objects are the same, or its components would hear each
    // event twice.
    if (!rb || &rb->gameObject() == &receiver.gameObject()) return nullptr;
    return &rb->gameObject();
}
}  // namespace

void PhysicsWorld::deliverTo(ColliderHandle receiver, ColliderHandle other, const ContactEvent& e,
                             bool receiverIsA) {
    using Kind = ContactEvent::Kind;
    for (int which = 0; which < 2; ++which) {
        for (std::size_t i = 0;; ++i) {
            // Anything may have gone in the last handler: look both colliders up again.
            Collider* r = resolve(receiver);
            Collider* o = resolve(other);
            if (!r || !o) return;
            GameObject* target = targetOf(*r, which);
            // An object on its way out (deactivating, destroyed) hears nothing more, whatever
            // the order its components are switched off in.
            if (!target || !target->activeInHierarchy()) break;
            // Fetched again for each index, as a handler may add or remove components and leave
            // older references dangling.
            const auto& components = target->components();
            if (i >= components.size()) break;
            Component& c = *components[i];
            if (!c.isActiveAndEnabled()) continue;
            switch (e.kind) {
                case Kind::TriggerEnter:
                    c.onTriggerEnter(*o);
                    break;
                case Kind::TriggerExit:
                    c.onTriggerExit(*o);
                    break;
                case Kind::CollisionEnter:
                case Kind::CollisionExit: {
                    Collision col;
                    col.collider = o;
                    col.otherCollider = r;
                    col.gameObject = &o->gameObject();
                    col.rigidbody = o->attachedRigidbody();
                    if (e.kind == Kind::CollisionEnter) {
                        col.contactCount = e.pointCount;
                        col.points = {e.points[0], e.points[1]};
                        // The stored normal runs from a to b and must point at the receiver: with
                        // (1, 0), a gets (-1, 0) and b gets (1, 0).
                        col.normal = receiverIsA ? -e.normal : e.normal;
                        col.relativeVelocity =
                            receiverIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
                        c.onCollisionEnter(col);
                    } else {
                        c.onCollisionExit(col);
                    }
                    break;
                }
            }
        }
    }
}

}  // namespace engine
