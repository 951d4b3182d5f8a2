/*
 * Checks which contact events reach which objects, and when, as bodies move, change or vanish. The
 * tests place objects, attach recorders with record, advance the simulation with run and count
 * entries of the form "Receiver:event:Other", where enter and exit belong to triggers and hit and
 * unhit to solid contacts. Contacts found by movement are reported during run. Changes made by
 * code, such as disabling a collider, report their exits at once, unless an event is being
 * delivered at that moment; then the exits follow after the handler.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/capsule_collider2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using ContactEvents = PhysicsTest;

TEST_F(ContactEvents, TriggerEnterAndExitReachBothSidesOnce) {
    GameObject& zone = triggerZone("Zone", {0, 0});
    GameObject& ball = box("Ball", {-3, 0}, false, {0.5f, 0.5f});
    record(zone);
    record(ball);
    // Starting from x = -3, the ball reaches -0.5 after the first run and 4.5 after the second.
    ball.getComponent<Rigidbody2D>()->setVelocity({10, 0});
    run(0.25f);  // 2.5 units: inside
    EXPECT_EQ(count("Zone:enter:Ball"), 1);
    EXPECT_EQ(count("Ball:enter:Zone"), 1);
    EXPECT_EQ(count("Zone:exit:Ball"), 0);
    run(0.5f);  // out the other side
    EXPECT_EQ(count("Zone:exit:Ball"), 1);
    EXPECT_EQ(count("Ball:exit:Zone"), 1);
    // One enter and one exit on each side; a repeated event in any step would raise this total.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(ContactEvents, ObjectDestroyedInsideHandlerGivesItsPartnerAnExit) {
    GameObject& zone = triggerZone("Zone", {0, 0});
    GameObject& ball = box("Ball", {-1.5f, 0}, false, {0.5f, 0.5f});
    GameObject& other = box("Other", {1.5f, 0}, false, {0.5f, 0.5f});
    // The handler destroys its own partner while the event is being delivered. The zone must still
    // get its exit for each of them, or it would go on counting objects that no longer exist.
    record(zone).onEnter = [&](Collider& c) { world.destroy(&c.gameObject()); };
    record(ball);
    record(other);
    ball.getComponent<Rigidbody2D>()->setVelocity({10, 0});
    other.getComponent<Rigidbody2D>()->setVelocity({-10, 0});
    run(0.2f);
    EXPECT_EQ(count("Zone:enter:Ball"), 1);
    EXPECT_EQ(count("Zone:enter:Other"), 1);
    EXPECT_EQ(count("Zone:exit:Ball"), 1);
    EXPECT_EQ(count("Zone:exit:Other"), 1);
    EXPECT_EQ(world.find("Ball"), nullptr);
    EXPECT_EQ(physics.bodyCount(), 1);  // the zone's own static body
    run(0.5f);
    // The zone has two enters and two exits, and Ball and Other one enter each. The destroyed
    // objects hear no exit themselves.
    EXPECT_EQ(log.size(), 6u);  // two enters on the ball sides, nothing after the exits
}

TEST_F(ContactEvents, DestroyImmediateInsideHandlerDoesNotCrash) {
    GameObject& zone = triggerZone("Zone", {0, 0});
    GameObject& ball = box("Ball", {-1.5f, 0}, false, {0.5f, 0.5f});
    // Unlike destroy, this removes the object before the handler returns, so the handler must not
    // use c after the call.
    record(zone).onEnter = [&](Collider& c) { world.destroyImmediate(&c.gameObject()); };
    record(ball);
    ball.getComponent<Rigidbody2D>()->setVelocity({10, 0});
    run(0.5f);
    EXPECT_EQ(count("Zone:enter:Ball"), 1);
    EXPECT_EQ(count("Zone:exit:Ball"), 1);  // delivered before the ball's collider was freed
    EXPECT_EQ(world.find("Ball"), nullptr);
    EXPECT_EQ(physics.bodyCount(), 1);
}

TEST_F(ContactEvents, DeactivatedInsideHandlerExitsAtOnceAndEntersAgainOnReturn) {
    GameObject& zone = triggerZone("Zone", {0, 0});
    GameObject& ball = box("Ball", {-1.2f, 0}, false, {0.5f, 0.5f});
    int exitsSeenInHandler = 0;
    // The ball is switched off while an event is being delivered, so its exit waits for this
    // handler to return: the count read here is still 0 and is 1 after the run.
    record(zone).onEnter = [&](Collider& c) {
        c.gameObject().setActive(false);
        exitsSeenInHandler = count("Zone:exit:Ball");  // delivered before setActive returned
    };
    record(ball);
    ball.getComponent<Rigidbody2D>()->setVelocity({10, 0});
    run(0.1f);
    EXPECT_EQ(count("Zone:enter:Ball"), 1);
    EXPECT_EQ(exitsSeenInHandler, 0);  // nested: delivered right after the handler
    EXPECT_EQ(count("Zone:exit:Ball"), 1);
    EXPECT_EQ(count("Ball:exit:Zone"), 0);  // an inactive object hears nothing

    // Without this the second enter would switch the ball off again.
    zone.getComponent<Recorder>()->onEnter = nullptr;
    // The ball is stopped and put back in the middle, so it overlaps the zone as soon as it is
    // active; that counts as a new contact.
    ball.getComponent<Rigidbody2D>()->setVelocity({0, 0});
    ball.transform().setPosition({0, 0});
    ball.setActive(true);
    run(0.04f);
    EXPECT_EQ(count("Zone:enter:Ball"), 2);
}

TEST_F(ContactEvents, HandlerMayCreateObjectsWithColliders) {
    GameObject& zone = triggerZone("Zone", {0, 0});
    GameObject& ball = box("Ball", {-1.5f, 0}, false, {0.5f, 0.5f});
    int spawned = 0;
    record(zone).onEnter = [&](Collider&) {
        // The spawned boxes enter the zone too, and without this guard each of them would spawn
        // twenty more.
        if (spawned > 0) return;
        for (int i = 0; i < 20; ++i) {  // enough to grow the event and body tables mid-delivery
            GameObject& s = box("Spawn", {0, 0}, false, {0.2f, 0.2f});
            // As triggers, the twenty boxes at one point do not push each other apart.
            s.getComponent<BoxCollider2D>()->setIsTrigger(true);
            ++spawned;
        }
    };
    ball.getComponent<Rigidbody2D>()->setVelocity({10, 0});
    run(0.3f);
    EXPECT_EQ(spawned, 20);  // the spawns overlap the zone but are not the first toucher
    EXPECT_GE(count("Zone:enter:Spawn"), 1);
}

TEST_F(ContactEvents, CollisionReachesEveryComponentOfBothObjects) {
    GameObject& g = ground();
    GameObject& crate = box("Crate", {0, 3});
    // The suffix marks the recorder, not the object, so two components on one object can be told
    // apart: "Ground1:hit:Crate" and "Ground2:hit:Crate".
    record(g, "1");
    record(g, "2");
    Collision seen;
    record(crate, "1").onHit = [&](const Collision& c) { seen = c; };
    record(crate, "2");
    run(1.5f);
    for (const char* e :
         {"Ground1:hit:Crate", "Ground2:hit:Crate", "Crate1:hit:Ground", "Crate2:hit:Ground"})
        EXPECT_EQ(count(e), 1) << e;
    // Seen from the crate, gameObject and collider name the other party, while otherCollider is
    // the crate's own.
    EXPECT_EQ(seen.gameObject, &g);
    EXPECT_EQ(seen.collider, g.getComponent<Collider>());
    EXPECT_EQ(seen.otherCollider, crate.getComponent<Collider>());
    EXPECT_GE(seen.contactCount, 1);
    EXPECT_NEAR(seen.normal.y, 1.0f, 1e-3f);   // from the ground towards the crate
    EXPECT_GT(seen.relativeVelocity.y, 1.0f);  // the ground rises towards the falling crate
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f);  // resting on top

    crate.transform().setPosition({0, 10});  // lifted away by code
    // The end of the contact is noticed by the next steps, not by setPosition, so a short run is
    // needed first.
    run(0.04f);
    EXPECT_EQ(count("Crate1:unhit:Ground"), 1);
    EXPECT_EQ(count("Ground2:unhit:Crate"), 1);
}

TEST_F(ContactEvents, CapsuleOfSeveralFixturesEntersOnce) {
    ground();
    GameObject& rider = world.createObject("Rider");
    rider.transform().setPosition({0, 3});
    // Keeps the capsule upright; if it tipped over, its centre would not settle at the height
    // checked below.
    rider.addComponent<Rigidbody2D>().setFreezeRotation(true);
    rider.addComponent<CapsuleCollider2D>(Vec2{1, 2});
    record(rider);
    run(2.0f);
    // Several fixtures may touch the ground at different moments, but events are counted per pair
    // of colliders, so there is one hit and no unhit between them.
    EXPECT_EQ(count("Rider:hit:Ground"), 1);
    EXPECT_EQ(count("Rider:unhit:Ground"), 0);
    EXPECT_NEAR(rider.transform().position().y, 1.5f, 0.05f);
}

TEST_F(ContactEvents, DisablingAColliderEndsItsContactsAtOnce) {
    GameObject& zone = triggerZone("Zone", {0, 0});
    GameObject& ball = box("Ball", {0, 0}, false, {0.5f, 0.5f});
    record(zone);
    record(ball);
    run(0.04f);
    ASSERT_EQ(count("Ball:enter:Zone"), 1);

    auto* zoneCollider = zone.getComponent<BoxCollider2D>();
    // No event is being delivered here, so the exits arrive inside this call and need no run.
    zoneCollider->setEnabled(false);
    EXPECT_EQ(count("Ball:exit:Zone"), 1);  // before setEnabled returned
    EXPECT_EQ(count("Zone:exit:Ball"), 1);  // the zone's other components still listen
    run(0.1f);
    EXPECT_EQ(count("Ball:enter:Zone"), 1);

    // Nothing has moved, yet the overlap counts as new because disabling had ended the old
    // contact.
    zoneCollider->setEnabled(true);
    run(0.04f);
    EXPECT_EQ(count("Ball:enter:Zone"), 2);
}

TEST_F(ContactEvents, KinematicTriggerMeetsStaticTriggers) {
    // A flying (kinematic) character still collects pick-ups that have no body of their own.
    GameObject& berry = triggerZone("Berry", {0, 0}, {0.5f, 0.5f});
    GameObject& flyer = world.createObject("Flyer");
    flyer.transform().setPosition({-2, 0});
    auto& rb = flyer.addComponent<Rigidbody2D>(BodyType2D::Kinematic);
    flyer.addComponent<BoxCollider2D>(Vec2{1, 1});
    // From x = -2 the flyer is at the berry after 0.2 s and at x = 3, well past it, after 0.3 s
    // more.
    rb.setVelocity({10, 0});
    record(berry);
    record(flyer);
    run(0.2f);
    EXPECT_EQ(count("Berry:enter:Flyer"), 1);
    EXPECT_EQ(count("Flyer:enter:Berry"), 1);
    run(0.3f);
    EXPECT_EQ(count("Flyer:exit:Berry"), 1);
    EXPECT_EQ(flyer.transform().position().y, 0.0f);  // no gravity on a kinematic body
}

TEST_F(ContactEvents, BodyTypeChangeInsideATriggerIsNoNewContact) {
    triggerZone("Zone", {0, 0}, {4, 4});
    GameObject& ball = box("Ball", {0, 0}, false, {0.5f, 0.5f});
    record(ball);
    run(0.04f);
    ASSERT_EQ(count("Ball:enter:Zone"), 1);
    auto* rb = ball.getComponent<Rigidbody2D>();
    // The ball never leaves the zone, so switching the body to kinematic and back must not show up
    // as an exit and a second enter.
    rb->setIsKinematic(true);
    run(0.1f);

    rb->setIsKinematic(false);
    // A dynamic body would start to fall, so gravity is switched off to keep the ball in place.
    rb->setGravityScale(0);
    run(0.1f);
    EXPECT_EQ(count("Ball:enter:Zone"), 1);
    EXPECT_EQ(count("Ball:exit:Zone"), 0);
}

TEST_F(ContactEvents, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    GameObject& zone = triggerZone("Zone", {0, 0});
    GameObject& rider = world.createObject("Rider");
    rider.transform().setPosition({-3, 0});
    auto& rb = rider.addComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    GameObject& feet = world.createObject("Feet", &rider);
    feet.transform().setLocalPosition({0, -0.5f});
    auto& feetCollider = feet.addComponent<CircleCollider2D>(0.25f);
    record(rider);
    record(feet);
    record(zone);
    // The child has no body of its own, so its collider belongs to the nearest one above it, the
    // rider's.
    EXPECT_EQ(feetCollider.attachedRigidbody(), &rb);
    rb.setVelocity({10, 0});
    run(0.3f);
    EXPECT_EQ(count("Rider:enter:Zone"), 1);
    EXPECT_EQ(count("Feet:enter:Zone"), 1);
    EXPECT_EQ(count("Zone:enter:Feet"), 1);  // the other side names the collider's object

    world.destroy(&feetCollider);  // the component alone
    run(0.02f);
    EXPECT_EQ(count("Zone:exit:Feet"), 1);
    // The rider still exists and had heard the enter, so it must hear the exit as well.
    EXPECT_EQ(count("Rider:exit:Zone"), 1);
}

TEST_F(ContactEvents, TogglingIsTriggerChangesOnlyPairsThatChangeKind) {
    triggerZone("Pickup", {0, 0}, {3, 3});
    GameObject& wall = world.createObject("Wall");
    wall.transform().setPosition({0.6f, 0});
    // The wall overlaps the rider from the start, so a single change of the trigger flag can turn
    // that contact into a solid one.
    wall.addComponent<BoxCollider2D>(Vec2{0.5f, 3});
    GameObject& rider = box("Rider", {0, 0}, false, {1, 1});
    auto* body = rider.getComponent<BoxCollider2D>();
    body->setIsTrigger(true);
    record(rider);
    run(0.04f);
    ASSERT_EQ(count("Rider:enter:Pickup"), 1);
    ASSERT_EQ(count("Rider:enter:Wall"), 1);  // a trigger meets the solid wall as a trigger

    // The wall pair changes from trigger to solid, which gives an exit and a hit before the call
    // returns. The pick-up is itself a trigger, so that pair stays what it was and reports
    // nothing.
    body->setIsTrigger(false);  // solid again, as after a dash
    EXPECT_EQ(count("Rider:exit:Wall"), 1);
    EXPECT_EQ(count("Rider:hit:Wall"), 1);
    run(0.1f);
    EXPECT_EQ(count("Rider:enter:Pickup"), 1);  // still inside the pick-up: nothing new
    EXPECT_EQ(count("Rider:exit:Pickup"), 0);
}

TEST_F(ContactEvents, IsTouchingFollowsTheContacts) {
    GameObject& zone = triggerZone("Zone", {0, 0});
    GameObject& ball = box("Ball", {0, 0}, false, {0.5f, 0.5f});
    run(0.04f);
    auto* a = zone.getComponent<Collider>();
    auto* b = ball.getComponent<Collider>();
    EXPECT_TRUE(a->isTouching(*b));
    ball.transform().setPosition({10, 0});
    // isTouching reads the contacts of the latest step, so the move shows only after a run.
    run(0.04f);
    EXPECT_FALSE(a->isTouching(*b));
}

}  // namespace
}  // namespace physics_test
