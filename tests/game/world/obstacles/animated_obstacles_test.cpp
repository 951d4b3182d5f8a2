/*
 * Places copies of the obstacle templates in the real scene and checks how they react to the
 * player's distance and to being re-used. Activation is the reset point: setActive(true) puts back
 * the position, collider and flags, and the frames that follow let the obstacle measure its
 * distance, open, drift, bob or shoot. Tests therefore place an obstacle relative to the player,
 * run frames, and then switch it off and on to imitate the pool. Sound checks play a marker effect
 * first, so silence shows as the marker still being the last effect.
 */
#include "game/world/obstacles/animated_obstacles.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/tween/tween.h"
#include "game/scenes/hazard_templates.h"
#include "game/world/obstacles/bullet.h"
#include "hazard_test_kit.h"

namespace zoomaloo {
namespace {

using testing::HazardScene;

// Index of a kind in an environment's list, by object name.
const engine::GameObject& obstacleNamed(engine::World& world, const std::string& env,
                                        const std::string& name) {
    // Searches by object name and returns a reference to the template itself, which callers copy
    // before use.
    for (const engine::GameObject* t : scene::makeObstacleTemplates(world, env))
        if (t->name() == name) return *t;
    // ADD_FAILURE records the failure but does not leave the function, which still has to return a
    // reference. The first template fills in, so the caller runs on with a failed test.
    ADD_FAILURE() << name << " is not among the " << env << " obstacles";
    return *scene::makeObstacleTemplates(world, env).front();
}

TEST(ObstacleTemplates, NineTaggedTriggersPerEnvironment) {
    HazardScene s("obstacle-templates");
    for (const char* env : {"normal", "night", "snow", "halloween", "christmas"}) {
        const auto list = scene::makeObstacleTemplates(s.world(), env);
        ASSERT_EQ(list.size(), 9u) << env;
        for (const engine::GameObject* t : list) {
            EXPECT_EQ(t->tag(), "Obstacles") << env << " " << t->name();
            EXPECT_FALSE(t->activeSelf()) << "shown by the content chooser only";
            const auto* box = t->getComponent<engine::BoxCollider2D>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger());
            const auto* o = t->getComponent<AnimatedObstacles>();
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->boxCollider, box);
            // Holds in both directions: a kind that can shoot needs a bullet, and one that cannot
            // must not carry one.
            EXPECT_EQ(o->canShoot, o->bullet != nullptr) << t->name();
        }
    }
}

TEST(AnimatedObstacles, ScareBoxOpensOncePerActivationWithItsSound) {
    HazardScene s("scarebox");
    engine::GameObject& box = s.place(obstacleNamed(s.world(), "halloween", "ScareBox"),
                                      s.playerPosition() + engine::Vec3{6, 0, 0});
    auto* o = box.getComponent<AnimatedObstacles>();
    auto* anim = box.getComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    s.markSound();
    s.game.frames(1);
    // The obstacle asks for the opening during the frame; this small extra step lets the animator
    // act on it, so the state check does not depend on which of them updated first.
    anim->advance(0.01f);
    EXPECT_TRUE(o->isAnimating);
    EXPECT_TRUE(anim->isInState("Open"));
    EXPECT_EQ(s.lastSound(), "scarebox");

    // The player stays near: no second "open", no second sound.
    s.markSound();
    // Half a second beside the player would show a repeated opening as a new sound over the
    // marker.
    s.game.frames(30);
    EXPECT_EQ(s.lastSound(), HazardScene::kMark);

    // Re-use: closed again, and it opens again.
    box.setActive(false);
    box.setActive(true);
    EXPECT_FALSE(o->isAnimating);
    // A zero step lets the animator settle into its state without moving its clock on.
    anim->advance(0);
    EXPECT_TRUE(anim->isInState("Closed"));
    s.game.frames(1);
    EXPECT_TRUE(o->isAnimating);
    EXPECT_EQ(s.lastSound(), "scarebox");
}

TEST(AnimatedObstacles, OtherKindsOpenSilently) {
    HazardScene s("silent-open");
    engine::GameObject& stones = s.place(obstacleNamed(s.world(), "normal", "Stones"),
                                         s.playerPosition() + engine::Vec3{6, 0, 0});
    auto* o = stones.getComponent<AnimatedObstacles>();
    // Set by hand so that the opening does not depend on what the template carries.
    o->canAnimateForPlayer = true;
    s.markSound();
    s.game.frames(2);
    EXPECT_TRUE(o->isAnimating);
    EXPECT_EQ(s.lastSound(), HazardScene::kMark);
}

TEST(AnimatedObstacles, FarPlayerOpensNothing) {
    HazardScene s("far");
    // At 6 units the box opens in the test above; at 31 it must stay shut. The offset is purely
    // along x, so dist should read the same 31.
    engine::GameObject& box = s.place(obstacleNamed(s.world(), "christmas", "ScareBox"),
                                      s.playerPosition() + engine::Vec3{31, 0, 0});
    s.game.frames(3);
    const auto* o = box.getComponent<AnimatedObstacles>();
    EXPECT_FALSE(o->isAnimating);
    EXPECT_NEAR(o->dist, 31, 0.01f);
}

TEST(AnimatedObstacles, EveryActivationResetsPositionColliderAndFlags) {
    HazardScene s("reset");
    engine::GameObject& platform = s.world().createObject("Platform");
    platform.transform().setPosition(s.playerPosition() + engine::Vec3{10, 0, 0});
    engine::GameObject& worm =
        s.world().instantiate(obstacleNamed(s.world(), "halloween", "Worm"), &platform);
    // Set before the activation, which takes this local position as origPos. Under a platform the
    // local and world positions differ, so a mix-up of the two would show.
    worm.transform().setLocalPosition({0.5f, 0, 0});
    worm.setActive(true);
    auto* o = worm.getComponent<AnimatedObstacles>();
    ASSERT_TRUE(o->haveOwnSpeed);
    EXPECT_EQ(o->origPos, (engine::Vec3{0.5f, 0, 0}));

    s.game.frames(60);
    EXPECT_NEAR(worm.transform().localPosition().x, 0.5f - 60 * o->speed, 1e-3f)
        << "drifts by speed per frame";
    // Each of these changes leaves the state of a used obstacle, and the re-activation below has
    // to undo them. The position must return to x = 0.5 rather than take the drifted place as the
    // new origin.
    o->boxCollider->setEnabled(false);  // a burn or a hit left it so
    o->shot = true;
    o->isAnimating = true;

    worm.setActive(false);  // back to the pool with its platform
    worm.setActive(true);
    EXPECT_EQ(worm.transform().localPosition(), (engine::Vec3{0.5f, 0, 0}));
    EXPECT_TRUE(o->boxCollider->enabled());
    EXPECT_FALSE(o->shot);
    EXPECT_FALSE(o->isAnimating);
    EXPECT_TRUE(o->IsBulletEnable);
}

TEST(AnimatedObstacles, InsectBobsWhileShownAndStopsWhenParked) {
    HazardScene s("insect");
    engine::GameObject& insect = s.place(obstacleNamed(s.world(), "normal", "Insect"),
                                         s.playerPosition() + engine::Vec3{8, 0, 0});
    // Read before a frame runs, so it is the resting height. The bob goes 2 up and 2 back within
    // one second, and a re-activation has to start from here, not from the height reached when
    // parked.
    const float y0 = insect.transform().position().y;
    s.game.run(0.5);
    EXPECT_NEAR(insect.transform().position().y, y0 + 2, 0.1f) << "2 up in 0.5 s";
    s.game.run(0.5);
    EXPECT_NEAR(insect.transform().position().y, y0, 0.1f) << "and back";
    insect.setActive(false);
    EXPECT_FALSE(engine::tween::isTweening(insect.transform()));
    insect.setActive(true);
    EXPECT_NEAR(insect.transform().position().y, y0, 1e-4f);
    EXPECT_TRUE(engine::tween::isTweening(insect.transform()));
}

TEST(AnimatedObstacles, ShooterFiresItsBulletOnceWhenThePlayerComesNear) {
    HazardScene s("shooter");
    engine::GameObject& fire = s.place(obstacleNamed(s.world(), "night", "Bonfire"),
                                       s.playerPosition() + engine::Vec3{45, 0, 0});
    auto* o = fire.getComponent<AnimatedObstacles>();
    ASSERT_NE(o->bullet, nullptr);
    s.game.frames(2);
    EXPECT_FALSE(o->shot) << "45 units away";
    // Moves the fire from 45 to 35 units away, which brings the player into firing range.
    fire.transform().translate({-10, 0, 0});
    s.game.frames(1);
    EXPECT_TRUE(o->shot);
    EXPECT_TRUE(o->bullet->activeSelf());
    EXPECT_EQ(o->bullet->parent(), nullptr) << "flies in the world";
    // Not the boss: the 2 s loop never fires again.
    s.game.frames(2);
    // Hiding the bullet by hand makes a second shot visible: another firing within the 2.5 s would
    // switch it on again.
    o->bullet->setActive(false);
    s.game.run(2.5);
    EXPECT_FALSE(o->bullet->activeSelf());
}

}  // namespace
}  // namespace zoomaloo
