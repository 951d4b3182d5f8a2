// The hazards as the run meets them: the run controller calls the boss bee in, and the player's
// contact table treats enemy bullets as obstacles.
#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/scenes/hazard_templates.h"
#include "game/world/obstacles/bullet.h"
#include "world/obstacles/hazard_test_kit.h"

namespace zoomaloo {
namespace {

using testing::HazardScene;

// The bee is called in by distance: reaching 1000 shows it and moves the next mark to 2000. Only
// the attacking child is hidden afterwards, so the second call has to switch that child on again,
// not just the boss object.
TEST(BossBeeInRun, ComesAtEachThousandMetresAndComesBackAfterFalling) {
    HazardScene s("boss-run");
    LevelManager& lm = s.level();
    scene::makeBossBee(s.world(), lm);
    Constants::Instance().SetIsTutorialDone(true);
    lm.PlayState();
    s.game.frames(2);
    EXPECT_FALSE(lm.BossBee->activeInHierarchy());

    lm.DistanceTraveled = 1000;
    s.game.frames(2);
    EXPECT_TRUE(lm.BossBee->activeInHierarchy());
    EXPECT_TRUE(lm.BossBeeObject->activeInHierarchy());
    EXPECT_EQ(lm.BossBeeDistance, 2000);

    lm.BossBeeObject->setActive(false);  // the third fireball
    lm.DistanceTraveled = 2000;
    s.game.frames(2);
    EXPECT_TRUE(lm.BossBeeObject->activeInHierarchy()) << "the next boss distance calls it back";
}

TEST(BulletInRun, CostsTheUnshieldedPlayerAHeartAndIsHidden) {
    HazardScene s("bullet-hit");
    Jumper* j = s.level().playerReference;
    ASSERT_NE(j, nullptr);
    // Remembered before the hit, so the test does not depend on how many hearts a player starts
    // with.
    const int hearts = j->livesRemaining;
    engine::GameObject& owner = s.world().createObject("Casper");
    owner.transform().setPosition(s.playerPosition() + engine::Vec3{6, 0.7f, 0});
    engine::GameObject& b = s.world().createObject("bullet", &owner);
    b.setTag("Obstacles");
    b.addComponent<engine::BoxCollider2D>(engine::Vec2{0.6f, 0.3f}).setIsTrigger(true);
    b.addComponent<Bullet>();
    // The components were added while the object was already active. Switching it off and on
    // launches the bullet with its collider and script in place.
    b.setActive(false);
    b.setActive(true);
    s.game.run(0.4);  // 6 units at 0.7 per frame: about 9 frames
    EXPECT_FALSE(b.activeSelf());
    EXPECT_EQ(j->livesRemaining, hearts - 1);
    // The first flight left the bullet without a parent, yet the second must start at its owner,
    // so the link to the owner has to outlast the detaching.
    b.setActive(true);
    EXPECT_EQ(b.parent(), nullptr) << "flies again";
    EXPECT_NEAR(b.transform().position().x, owner.transform().position().x, 1e-4f)
        << "from its owner";
}

}  // namespace
}  // namespace zoomaloo
