/*
 * Flies an enemy bullet through its cycle: switching it on detaches it from its owner, frames
 * carry it left, and the far edge or stopShooting switches it off. The next activation must start
 * from the owner's current place. A game pause has to hold it in mid-air.
 */
#include "game/world/obstacles/bullet.h"

#include <gtest/gtest.h>

#include "framework/core/game_manager.h"
#include "hazard_test_kit.h"

namespace zoomaloo {
namespace {

using testing::HazardScene;

struct Owned {
    engine::GameObject* owner;
    engine::GameObject* bullet;
};

// The bullet starts half a unit left and a quarter above its owner, so an owner at (10, 2) gives a
// start at (9.5, 2.25). It is left inactive because activation is what launches it.
Owned makeOwned(HazardScene& s, engine::Vec3 at) {
    engine::GameObject& owner = s.world().createObject("Owner");
    owner.transform().setPosition(at);
    engine::GameObject& b = s.world().createObject("bullet", &owner);
    b.transform().setLocalPosition({-0.5f, 0.25f, 0});
    b.addComponent<Bullet>();
    b.setActive(false);
    return {&owner, &b};
}

TEST(Bullet, FliesLeftPerFrameUntilFarLeftAndReturnsToItsOwner) {
    HazardScene s("bullet-flight");
    Owned o = makeOwned(s, {10, 2, 0});
    o.bullet->setActive(true);
    EXPECT_EQ(o.bullet->parent(), nullptr) << "detached, in place";
    const float x0 = o.bullet->transform().position().x;
    EXPECT_NEAR(x0, 9.5f, 1e-4f) << "it flies from the next frame on";
    s.game.frames(10);
    EXPECT_NEAR(o.bullet->transform().position().x, x0 - 10 * Bullet::kStepPerFrame, 1e-3f);
    o.owner->transform().translate({-3, 0, 0});  // the owner scrolls on; the bullet does not
    s.game.frames(60);
    EXPECT_FALSE(o.bullet->activeSelf()) << "x <= -25";

    // The owner moved from x = 10 to 7, so the relaunch begins at 7 - 0.5 = 6.5.
    o.bullet->setActive(true);
    EXPECT_NEAR(o.bullet->transform().position().x, 6.5f, 1e-4f);
    EXPECT_NEAR(o.bullet->transform().position().y, 2.25f, 1e-4f);
}

TEST(Bullet, StandsStillWhileThePauseHoldsAndStopsWhenTold) {
    HazardScene s("bullet-pause");
    Owned o = makeOwned(s, {10, 2, 0});
    o.bullet->setActive(true);
    auto* gm = framework::GameManager::instance();
    ASSERT_NE(gm, nullptr);
    gm->pause();
    const float x = o.bullet->transform().position().x;
    s.game.frames(20);
    EXPECT_FLOAT_EQ(o.bullet->transform().position().x, x);
    gm->unPause();
    s.game.frames(2);
    EXPECT_LT(o.bullet->transform().position().x, x);
    o.bullet->getComponent<Bullet>()->stopShooting = true;
    s.game.frames(2);
    EXPECT_FALSE(o.bullet->activeSelf());
}

}  // namespace
}  // namespace zoomaloo
