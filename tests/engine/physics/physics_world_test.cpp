/*
 * Checks the physics system through its public calls: queries, layers, transform sync, body
 * settings, collider shapes and joints. Most tests build objects through the fixture, run for a
 * set time and compare the resulting pose with a value worked out by hand, such as free fall or
 * the height of a resting box. Tolerances leave room for solver error, while exact comparisons
 * mark values that a step must leave untouched. The ray cast tests share one column of objects
 * along x = 0, so the nearest hit depends on the mask and the trigger setting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/demo/physics_demo.h"
#include "engine/physics/distance_joint2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using Physics = PhysicsTest;

// ---- Ray casts and overlaps
// ----------------------------------------------------------------------

class Raycasts : public PhysicsTest {
  protected:
    // From the top down, the column holds the pickup trigger (y 5.5 to 6.5), the enemy (2.5 to
    // 3.5) and the ground (-0.5 to 0.5). The pickup shares the ground's layer, so a mask alone
    // cannot tell them apart; the trigger setting has to.
    void SetUp() override {
        groundLayer = world.layers().define("Ground");
        enemyLayer = world.layers().define("Enemy");
        ground({0, 0}, {20, 1}).setLayer(groundLayer);    // top at y = 0.5
        GameObject& enemy = world.createObject("Enemy");  // floats over the ground
        enemy.setLayer(enemyLayer);
        enemy.transform().setPosition({0, 3});
        enemy.addComponent<BoxCollider2D>(Vec2{1, 1});
        GameObject& pickup = triggerZone("Pickup", {0, 6}, {1, 1});
        pickup.setLayer(groundLayer);
        run(0.02f);
    }
    int groundLayer = -1, enemyLayer = -1;
};

TEST_F(Raycasts, HitTheRightLayerAndSkipMaskedOnesAndTriggers) {
    struct Case {
        const char* what;
        Vec2 origin;
        float distance;
        std::vector<std::string_view> layers;
        QueryTriggers triggers;
        const char* expected;  // null: no hit
        float hitY;
    };
    const Case cases[] = {
        {"nearest of all", {0, 10}, 50, {"Ground", "Enemy"}, QueryTriggers::Ignore, "Enemy", 3.5f},
        {"enemy masked out", {0, 10}, 50, {"Ground"}, QueryTriggers::Ignore, "Ground", 0.5f},
        {"trigger included", {0, 10}, 50, {"Ground"}, QueryTriggers::Collide, "Pickup", 6.5f},
        {"too short", {0, 10}, 2, {"Ground", "Enemy"}, QueryTriggers::Ignore, nullptr, 0},
        {"unknown layer", {0, 10}, 50, {"Nope"}, QueryTriggers::Ignore, nullptr, 0},
        {"beside everything", {15, 10}, 50, {"Ground", "Enemy"}, QueryTriggers::Ignore, nullptr, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t mask = 0;
        // An unknown name has a negative index and adds no bit. The "Nope" case therefore casts
        // with mask 0, which must match nothing.
        for (std::string_view name : c.layers)
            if (int i = world.layers().index(name); i >= 0) mask |= 1u << i;
        auto hit = physics.raycast(c.origin, {0, -1}, c.distance, mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->gameObject().name(), c.expected) << c.what;
        EXPECT_NEAR(hit->point.y, c.hitY, 1e-3f) << c.what;
        EXPECT_NEAR(hit->distance, c.origin.y - c.hitY, 1e-3f) << c.what;
        // The fraction is relative to the ray's full length: the enemy is 6.5 below the origin of
        // a 50 long ray, so it is 0.13.
        EXPECT_NEAR(hit->fraction, hit->distance / c.distance, 1e-4f) << c.what;
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f) << c.what;
    }
}

TEST_F(Raycasts, VeryLongRaysStayPrecise) {
    // Straight down from far above, as ground-snapping objects cast.
    auto hit = physics.raycast({0.3f, 500000}, {0, -1}, 5000000, 1u << groundLayer);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit->distance, 500000 - 0.5f, 0.1f);
}

TEST_F(Raycasts, AllHitsComeNearestFirst) {
    std::vector<RaycastHit> hits;
    EXPECT_EQ(physics.raycastAll({0, 10}, {0, -1}, 50, hits, kAllLayers, QueryTriggers::Collide),
              3);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject().name(), "Pickup");
    EXPECT_EQ(hits[1].gameObject().name(), "Enemy");
    EXPECT_EQ(hits[2].gameObject().name(), "Ground");
}

TEST_F(Raycasts, ZeroLengthRayFindsWhatContainsTheOrigin) {
    // With direction and length both zero there is nothing to normalise, and the cast acts as a
    // point test. The first origin is inside the enemy; the second, at y = 4.6, is in the gap
    // between enemy and pickup.
    auto hit = physics.raycast({0.2f, 3.1f}, {0, 0}, 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "Enemy");
    EXPECT_EQ(hit->distance, 0.0f);
    EXPECT_FALSE(physics.raycast({0.2f, 4.6f}, {0, 0}, 0));
}

TEST_F(Raycasts, OverlapsRespectMasksAndTriggers) {
    const auto enemy = 1u << enemyLayer;
    ASSERT_NE(physics.overlapPoint({0, 3}), nullptr);
    EXPECT_EQ(physics.overlapPoint({0, 3})->gameObject().name(), "Enemy");
    EXPECT_EQ(physics.overlapPoint({0, 3}, 1u << groundLayer), nullptr);
    // The centre is 0.4 above the enemy's top at 3.5, so a radius of 0.5 reaches it and 0.3 does
    // not.
    ASSERT_NE(physics.overlapCircle({0, 3.9f}, 0.5f, enemy), nullptr);
    EXPECT_EQ(physics.overlapCircle({0, 3.9f}, 0.5f, enemy)->gameObject().name(), "Enemy");
    EXPECT_EQ(physics.overlapCircle({0, 3.9f}, 0.3f, enemy), nullptr);
    EXPECT_EQ(physics.overlapBox({0, 6}, {1, 1}), nullptr);  // the pickup is a trigger
    EXPECT_NE(physics.overlapBox({0, 6}, {1, 1}, 45, kAllLayers, QueryTriggers::Collide), nullptr);
    std::vector<Collider*> found;
    // The box covers y 0 to 4, which takes in the ground's upper half and the enemy but stops
    // short of the pickup at 5.5.
    EXPECT_EQ(physics.overlapBoxAll({0, 2}, {2, 4}, 0, found), 2);  // ground and enemy
}

// ---- Layers ------------------------------------------------------------------------------------

TEST_F(Physics, CollisionMatrixDecidesWhoLandsAndWhoFallsThrough) {
    const int a = world.layers().define("Ghost");
    const int b = world.layers().define("Floor");
    world.layers().setCollision(a, b, false);
    ground().setLayer(b);
    GameObject& ghost = box("Ghost", {-2, 2});
    ghost.setLayer(a);
    GameObject& solid = box("Solid", {2, 2});
    // Free fall for 1.5 s covers about 11 units, so the ghost ends far below -2. The solid box
    // stops after one unit, at ground top 0.5 plus half its height.
    run(1.5f);
    EXPECT_LT(ghost.transform().position().y, -2.0f);
    EXPECT_NEAR(solid.transform().position().y, 1.0f, 0.05f);

    // Moving the resting box onto the ghost layer drops it too...
    solid.setLayer(a);
    run(0.5f);
    EXPECT_LT(solid.transform().position().y, 0.0f);
    // ...and changing the matrix while it falls through catches it again.
    solid.transform().setPosition({2, 2});
    // Clears the speed gathered while falling, so the box drops from rest at its new place.
    solid.getComponent<Rigidbody2D>()->setVelocity({0, 0});
    world.layers().setCollision(a, b, true);
    run(1.5f);
    EXPECT_NEAR(solid.transform().position().y, 1.0f, 0.05f);
}

TEST_F(Physics, DemoSceneSettlesOnItsPlatform) {
    GameObject& root = demo::buildPhysicsDemo(world);
    EXPECT_EQ(physics.bodyCount(), 36 + 3);
    run(10.0f);
    int onPlatform = 0;
    // Children not named Platform are counted if they are still between y = -4 and 4. One that
    // slid off would have fallen out of that band within the ten seconds.
    for (GameObject* child : root.children())
        if (child->name() != "Platform" && child->transform().position().y > -4 &&
            child->transform().position().y < 4)
            ++onPlatform;
    EXPECT_EQ(onPlatform, 36);
}

// ---- Transforms and time ----------------------------------------------------------------------

TEST_F(Physics, MovingATransformByCodeMovesTheBody) {
    GameObject& platform = ground({0, 0}, {2, 1});
    GameObject& crate = box("Crate", {0, 5}, false);
    run(0.02f);
    // Both moves go through the transform and not the body. The next step has to carry them into
    // physics before ray casts, body pose and collider bounds agree with them.
    platform.transform().setPosition({10, 0});  // a static collider moved by a script
    crate.transform().setPosition({-7, 1});
    crate.transform().setEulerAngles({0, 0, 30});
    run(0.02f);
    ASSERT_TRUE(physics.raycast({10, 5}, {0, -1}, 10));
    EXPECT_EQ(physics.raycast({10, 5}, {0, -1}, 10)->gameObject().name(), "Ground");
    EXPECT_FALSE(physics.raycast({0, 5}, {0, -1}, 4.4f));
    auto* rb = crate.getComponent<Rigidbody2D>();
    EXPECT_NEAR(rb->position().x, -7, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
    EXPECT_NEAR(crate.getComponent<Collider>()->bounds().center.x, -7, 1e-3f);
}

TEST_F(Physics, BodiesWriteTheirPoseBackToTheirTransforms) {
    GameObject& crate = box("Crate", {0, 10});
    auto* rb = crate.getComponent<Rigidbody2D>();
    rb->setAngularVelocity(90);
    run(1.0f);
    const float fallen = 10 - crate.transform().position().y;
    // The tolerance of 0.25 allows for the error of moving in 0.02 s steps instead of along the
    // exact curve.
    EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.25f);  // about g t^2 / 2
    EXPECT_NEAR(crate.transform().rotationZ(), rb->rotation(), 1e-3f);
    EXPECT_GT(crate.transform().rotationZ(), 45);
}

TEST_F(Physics, InterpolatedBodiesMoveSmoothlyBetweenSteps) {
    // Frames of 0.005 s: four frames per physics step.
    GameObject& shot = box("Shot", {0, 0}, false);
    auto* rb = shot.getComponent<Rigidbody2D>();
    rb->setInterpolate(true);
    rb->setVelocity({10, 0});
    // A second driver on the same world shortens the frames, while physics keeps its own 0.02 s
    // step.
    HeadlessDriver fast(world, 0.005f);
    // These eight frames span two physics steps and are not sampled, so there is an earlier and a
    // later pose to blend between when sampling starts.
    fast.runFrames(8);
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        fast.step();
        xs.push_back(shot.transform().position().x);
    }
    // Without interpolation x would stand still for three frames and then jump by 0.2, which the
    // 0.011 tolerance rejects.
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i] - xs[i - 1], 0.05f, 0.011f) << i;  // 10 u/s × 0.005 s, every frame
    EXPECT_LE(xs.back(), rb->position().x);                  // trails the body by up to one step
    // One physics step at 10 units per second is 0.2, the farthest the drawn pose may lag behind.
    EXPECT_GE(xs.back(), rb->position().x - 0.2f - 1e-4f);

    shot.transform().setPosition({-5, 0});  // code still moves it
    fast.step();
    fast.step();
    // The blended pose must not overwrite the move. From -5, two frames add about 0.1, while the
    // old path would put x above zero.
    EXPECT_LT(shot.transform().position().x, -4.5f);
}

TEST_F(Physics, TimeScaleZeroFreezesBodies) {
    GameObject& crate = box("Crate", {0, 10});
    run(0.2f);
    const Vec3 before = crate.transform().position();
    const Vec2 v = crate.getComponent<Rigidbody2D>()->velocity();
    world.time().setTimeScale(0);
    run(1.0f);
    // Exact equality is intended: frames still run, but no simulated time passes, so position and
    // velocity must stay as they were and the fall can resume from them.
    EXPECT_EQ(crate.transform().position(), before);
    EXPECT_EQ(crate.getComponent<Rigidbody2D>()->velocity(), v);
    world.time().setTimeScale(1);
    run(0.1f);
    EXPECT_LT(crate.transform().position().y, before.y);
}

TEST_F(Physics, ScaleIsAppliedToTheShape) {
    GameObject& o = world.createObject("Big");
    o.transform().setLocalScale({2, 3, 1});
    // The offset scales along with the size: 0.5 times 2 puts the centre at x = 1, and the half
    // sizes become 0.5 times 2 and 0.5 times 3. The scale is set before the collider is added, so
    // the bounds are right without a step.
    o.addComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{0.5f, 0});
    Bounds b = o.getComponent<Collider>()->bounds();
    EXPECT_NEAR(b.center.x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1.5f, 1e-4f);
    o.transform().setLocalScale({1, 1, 1});  // noticed at the next step
    run(0.02f);
    b = o.getComponent<Collider>()->bounds();
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
}

// ---- Bodies
// --------------------------------------------------------------------------------------

TEST_F(Physics, BodySettingsShapeTheMotion) {
    GameObject& a = box("Heavy", {0, 0}, false);
    GameObject& k = box("Kinematic", {5, 0});
    auto* heavy = a.getComponent<Rigidbody2D>();
    heavy->setMass(4);
    heavy->addForce({8, 0}, ForceMode2D::Impulse);
    // The impulse changes the velocity at once, before any step: 8 / 4 = 2.
    EXPECT_NEAR(heavy->velocity().x, 2.0f, 1e-4f);  // impulse / mass
    // Rotation is frozen before the torque arrives, so the large angular impulse must leave no
    // spin.
    heavy->setFreezeRotation(true);
    heavy->addTorque(100, ForceMode2D::Impulse);
    k.getComponent<Rigidbody2D>()->setIsKinematic(true);
    run(0.5f);
    EXPECT_EQ(heavy->angularVelocity(), 0.0f);
    EXPECT_NEAR(a.transform().position().x, 1.0f, 0.05f);
    // This box was created with gravity on, so an unchanged y shows that a kinematic body ignores
    // it.
    EXPECT_EQ(k.transform().position().y, 0.0f);

    heavy->setDrag(5);
    run(1.0f);
    // Ideal decay at drag 5 leaves 2 times e^-5, about 0.013, after one second.
    EXPECT_LT(heavy->velocity().x, 0.05f);
}

TEST_F(Physics, MovePositionSweepsAndKeepsTheVelocity) {
    GameObject& lift = world.createObject("Lift");
    auto& rb = lift.addComponent<Rigidbody2D>(BodyType2D::Kinematic);
    lift.addComponent<BoxCollider2D>(Vec2{4, 0.5f});
    GameObject& crate = box("Crate", {0, 1});
    run(1.0f);  // the crate rests on the lift
    for (int i = 1; i <= 25; ++i) {
        // A new target is given for every step, 0.04 higher each time, so the lift climbs at 2
        // units per second and ends at y = 1 after 25 steps.
        rb.movePosition({0, 0.04f * i});
        rb.moveRotation(0);
        run(0.02f);
    }
    EXPECT_NEAR(lift.transform().position().y, 1.0f, 1e-4f);
    // The sweep needs a speed while it lasts, but the body's own velocity must read zero again
    // afterwards, or the lift would keep drifting.
    EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));
    // Lift centre 1, plus its half height 0.25, plus the crate's half height 0.5.
    EXPECT_NEAR(crate.transform().position().y, 1.75f, 0.05f);  // carried up, not left behind
}

TEST_F(Physics, SettingsBeforeTheBodyExistsAreKept) {
    GameObject& t = world.createTemplate("Shot");
    auto& rb = t.addComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    rb.setVelocity({3, 0});  // no body on a template
    t.addComponent<CircleCollider2D>(0.25f);
    GameObject& shot = world.instantiate(t, Vec3{0, 0, 0});
    run(1.0f);
    // Had the template's velocity been copied, x would be 3 by now. The same speed set on the live
    // copy below does give 3.
    EXPECT_NEAR(shot.transform().position().x, 0.0f, 1e-4f);  // velocities are not copied
    shot.getComponent<Rigidbody2D>()->setVelocity({3, 0});
    run(1.0f);
    EXPECT_NEAR(shot.transform().position().x, 3.0f, 0.01f);
}

TEST_F(Physics, TemplatesInstantiateAndDestroyWithTheirBodies) {
    ground();
    GameObject& tpl = world.createTemplate("Crate");
    tpl.addComponent<Rigidbody2D>().setGravityScale(2);
    tpl.addComponent<BoxCollider2D>(Vec2{1, 1}).setBounciness(0);
    // Parented to the template, the lid becomes part of what is instantiated. Its centre at 0.75
    // and half height of 0.25 put it exactly on the crate's top face at 0.5.
    GameObject& child = world.createObject("Lid", &tpl);
    child.transform().setLocalPosition({0, 0.75f});
    child.addComponent<BoxCollider2D>(Vec2{1, 0.5f});
    EXPECT_EQ(physics.bodyCount(), 1);  // only the ground: templates never go live

    std::vector<GameObject*> copies;
    for (int i = 0; i < 3; ++i)
        copies.push_back(&world.instantiate(tpl, Vec3{-4.0f + 4.0f * i, 3, 0}));
    // One ground body plus one for each crate. A lid has no Rigidbody2D, so its collider attaches
    // to the parent's body and adds none.
    EXPECT_EQ(physics.bodyCount(), 4);  // the lids ride on their crate's body
    run(2.0f);
    for (GameObject* c : copies) {
        EXPECT_NEAR(c->transform().position().y, 1.0f, 0.05f);
        EXPECT_EQ(c->getComponent<Rigidbody2D>()->gravityScale(), 2.0f);
        EXPECT_EQ(c->find("Lid")->getComponent<Collider>()->attachedRigidbody(),
                  c->getComponent<Rigidbody2D>());
    }
    // The middle copy stood at x = 0. A frame is run before the count is read, so the removal has
    // taken effect by then.
    world.destroy(copies[1]);
    run(0.02f);
    EXPECT_EQ(physics.bodyCount(), 3);
    // The ray runs from y = 5 to y = 1, through the space that the lid and the crate's upper half
    // filled, and stops above the ground's top at 0.5.
    EXPECT_FALSE(physics.raycast({0, 5}, {0, -1}, 4.0f));  // nothing left where it stood
}

TEST_F(Physics, ColliderAddedBeforeItsBodyMovesOntoIt) {
    GameObject& o = world.createObject("Late");
    o.transform().setPosition({0, 5});
    auto& c = o.addComponent<BoxCollider2D>();
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    auto& rb = o.addComponent<Rigidbody2D>();
    EXPECT_EQ(c.attachedRigidbody(), &rb);
    // The count stays at one because the static body that carried the lone collider goes away when
    // the collider moves to the new Rigidbody2D.
    EXPECT_EQ(physics.bodyCount(), 1);
    world.destroy(&rb);
    run(0.02f);
    EXPECT_EQ(c.attachedRigidbody(), nullptr);  // back on a static body of its own
    EXPECT_EQ(physics.bodyCount(), 1);
}

TEST_F(Physics, DeactivatedBodiesLeaveTheSimulation) {
    ground();
    GameObject& crate = box("Crate", {0, 3});
    run(0.1f);
    crate.setActive(false);
    const float y = crate.transform().position().y;
    run(1.0f);
    EXPECT_EQ(crate.transform().position().y, y);
    // Taking the body out must also hide its collider from queries, not just stop its motion.
    EXPECT_FALSE(physics.overlapPoint(crate.transform().position().xy()));
    crate.setActive(true);
    run(1.5f);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f);
}

// ---- Shapes ------------------------------------------------------------------------------------

TEST_F(Physics, ConcavePolygonsAreSplitAndCrossedOnesRefused) {
    GameObject& l = world.createObject("L");
    l.addComponent<PolygonCollider2D>(
        std::vector<Vec2>{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    // A concave outline has to become several convex pieces, so the L needs two fixtures or more.
    EXPECT_GE(l.getComponent<Collider>()->fixtures().size(), 2u);
    EXPECT_TRUE(physics.overlapPoint({2.5f, 0.5f}));
    EXPECT_TRUE(physics.overlapPoint({0.5f, 2.5f}));
    EXPECT_FALSE(physics.overlapPoint({2.0f, 2.0f}));  // the notch

    GameObject& bow = world.createObject("Bow");
    // The edges from (10, 0) to (12, 2) and from (12, 0) to (10, 2) cross at (11, 1). The collider
    // component stays on the object but holds no fixtures.
    bow.addComponent<PolygonCollider2D>(std::vector<Vec2>{{10, 0}, {12, 2}, {12, 0}, {10, 2}});
    EXPECT_TRUE(bow.getComponent<Collider>()->fixtures().empty());
}

TEST_F(Physics, EdgeChainsCarryBodies) {
    GameObject& hill = world.createObject("Hill");
    hill.addComponent<EdgeCollider2D>(std::vector<Vec2>{{-10, 0}, {0, 0}, {10, 0}});
    GameObject& ball = world.createObject("Ball");
    // At x = -0.2 with radius 0.5 the ball spans -0.7 to 0.3, so it comes down across the vertex
    // at x = 0 that both segments share.
    ball.transform().setPosition({-0.2f, 3});
    ball.addComponent<Rigidbody2D>();
    ball.addComponent<CircleCollider2D>(0.5f);
    record(ball);
    run(2.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(count("Ball:hit:Hill"), 1);  // two segments touched, one pair
}

// ---- Joints ------------------------------------------------------------------------------------

TEST_F(Physics, HingeJointHoldsAPendulum) {
    GameObject& bob = world.createObject("Bob");
    bob.transform().setPosition({2, 5});
    bob.addComponent<Rigidbody2D>();
    bob.addComponent<CircleCollider2D>(0.25f);
    auto& hinge = bob.addComponent<HingeJoint2D>();
    hinge.setAnchor({-2, 0});  // the pivot at (0, 5), fixed in the world
    float farthest = 0, lowest = 5;
    // Sampling every step for 3 s catches the worst drift from the circle and the lowest point of
    // the swing, which a single look at the end would miss. The bob starts level with the pivot,
    // so the bottom is at 5 - 2 = 3.
    for (int i = 0; i < 150; ++i) {
        run(0.02f);
        const Vec3 p = bob.transform().position();
        farthest = std::max(farthest, std::abs(Vec2::distance(p.xy(), {0, 5}) - 2.0f));
        lowest = std::min(lowest, p.y);
    }
    EXPECT_NE(hinge.joint(), nullptr);
    EXPECT_LT(farthest, 0.05f);        // stays on its circle
    EXPECT_NEAR(lowest, 3.0f, 0.05f);  // swings through the bottom
}

TEST_F(Physics, CutRopeFalls) {
    GameObject& hook = world.createObject("Hook");
    hook.transform().setPosition({0, 10});
    auto& hookBody = hook.addComponent<Rigidbody2D>(BodyType2D::Static);
    Rigidbody2D* previous = &hookBody;
    std::vector<GameObject*> links;
    for (int i = 0; i < 4; ++i) {
        GameObject& link = world.createObject("Link");
        // Links are 1 long with centres at 9.5, 8.5, 7.5 and 6.5. The anchor at each top end
        // therefore meets the hook or the bottom end of the link before it.
        link.transform().setPosition({0, 9.5f - i});
        auto& rb = link.addComponent<Rigidbody2D>();
        link.addComponent<BoxCollider2D>(Vec2{0.2f, 1});
        auto& j = link.addComponent<HingeJoint2D>();
        j.setAnchor({0, 0.5f});
        j.setConnectedBody(previous);
        previous = &rb;
        links.push_back(&link);
    }
    run(1.0f);
    EXPECT_NEAR(links[3]->transform().position().y, 6.5f, 0.1f);
    world.destroy(links[1]);
    run(1.0f);
    // Links 2 and 3 lose their support and fall freely for a second, about 4.9 units, which takes
    // the last one from 6.5 to roughly 1.6. Link 0 still hangs from the hook.
    EXPECT_LT(links[3]->transform().position().y, 2.0f);
    // The hinge component outlives the body it was connected to and reports the loss through
    // broken().
    EXPECT_TRUE(links[2]->getComponent<HingeJoint2D>()->broken());
    EXPECT_NEAR(links[0]->transform().position().y, 9.5f, 0.1f);
}

TEST_F(Physics, DistanceJointKeepsItsLength) {
    GameObject& a = world.createObject("A");
    a.transform().setPosition({0, 5});
    a.addComponent<Rigidbody2D>(BodyType2D::Static);
    GameObject& b = world.createObject("B");
    b.transform().setPosition({3, 5});
    b.addComponent<Rigidbody2D>();
    b.addComponent<CircleCollider2D>(0.25f);
    // No length is given; the joint takes it from the distance between the bodies, 3 here, so both
    // have to be in place before they are connected.
    b.addComponent<DistanceJoint2D>().setConnectedBody(a.getComponent<Rigidbody2D>());
    run(2.0f);
    EXPECT_NEAR(Vec2::distance(b.transform().position().xy(), {0, 5}), 3.0f, 0.05f);
}

}  // namespace
}  // namespace physics_test
