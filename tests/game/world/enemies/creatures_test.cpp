/*
 * Builds each creature by hand from the components it needs, without the scene templates, and
 * checks its own rules in isolation. Flying creatures are tested for the band or box they must
 * keep to, the shark and the dragon for what ends them. Fields such as limits and explosions are
 * set before the frames run, and the results are read from transforms, colliders and the objects
 * left in the world.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pools/poolable_object.h"
#include "game/world/enemies/albatross.h"
#include "game/world/enemies/dragon.h"
#include "game/world/enemies/flappy_cloud_penguin.h"
#include "game/world/enemies/watershark.h"
#include "world/obstacles/hazard_test_kit.h"

namespace zoomaloo {
namespace {

using testing::HazardScene;

TEST(AlbatrossNPC, BobsAboutItsStartWithinItsAmplitude) {
    HazardScene s("albatross");
    engine::GameObject& bird = s.world().createObject("Albatross");
    bird.transform().setPosition({3, 2, 0});
    auto& npc = bird.addComponent<AlbatrossNPC>();
    npc.Amplitude = 1.5f;
    // Both start outside the band on the wrong side, so the first frame replaces them with a real
    // height.
    float lo = 10, hi = -10;
    for (int i = 0; i < 240; ++i) {
        s.game.frames(1);
        const engine::Vec3 p = bird.transform().position();
        ASSERT_FLOAT_EQ(p.x, 3);
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    EXPECT_GE(lo, 2 - 1.5f - 1e-4f);
    EXPECT_LE(hi, 2 + 1.5f + 1e-4f);
    // The band reaches from 0.5 to 3.5 and is 3 wide. Requiring 2.5 of it rules out a bird that
    // hardly moves, which the two limits above would accept.
    EXPECT_GT(hi - lo, 2.5f) << "a frequency of 2 sweeps the whole band within 4 s";
}

TEST(AlbatrossController, TiltsIntoTheTurnAndStaysInsideTheDeathBox) {
    HazardScene s("albatross-ride");
    s.level().DeathBounds = {{0, 0, 0}, {20, 9.5f, 10}};
    engine::GameObject& bird = s.world().createObject("AlbatrossRider");
    bird.transform().setPosition({0, 2, 0});
    engine::GameObject& body = s.world().createObject("Body", &bird);
    auto& c = bird.addComponent<AlbatrossController>();
    c.AlbatrossBody = &body;
    s.game.frames(1);
    c.RightStart();
    // Long enough to run into the limit: the bird must stop at 10, the box's right edge at 20 less
    // the margin, and stay there while right is still held.
    s.game.run(4);
    EXPECT_FLOAT_EQ(body.transform().localEulerAngles().z, -45);
    EXPECT_NEAR(bird.transform().position().x, 10, 1e-3f) << "20 - margin 10";
    // Right is released before left is pressed, so the tilt to 45 one frame later answers to a
    // single direction.
    c.RightEnd();
    c.LeftStart();
    s.game.frames(1);
    EXPECT_FLOAT_EQ(body.transform().localEulerAngles().z, 45);
}

TEST(FlappyCloudPenguin, HangsFromTheTopOrStandsOnTheBottomByWhereItWasPlaced) {
    HazardScene s("penguin");
    // The sky band is -4 to 7, and the two start heights, 5 and -2, lie near its top and its
    // bottom.
    for (bool high : {true, false}) {
        engine::GameObject& p = s.world().createObject("CloudPenguin");
        p.transform().setPosition({5, high ? 5.0f : -2.0f, 0});
        p.addComponent<engine::SpriteRenderer>().setSprite("enemies/cloud_penguin");
        auto& pool = p.addComponent<framework::PoolableObject>();
        auto& penguin = p.addComponent<FlappyCloudPenguin>();
        penguin.SkyBottomY = -4;
        penguin.SkyTopY = 7;
        s.game.frames(1);
        pool.TriggerOnSpawnComplete();
        const float h = p.getComponent<engine::SpriteRenderer>()->bounds().size().y;
        // It pokes r units into the band, r between 1 and h - 2 (either way round).
        const float rLo = std::min(1.0f, h - 2), rHi = std::max(1.0f, h - 2);
        const engine::Vec3 at = p.transform().position();
        EXPECT_FLOAT_EQ(at.x, 5);
        if (high) {
            EXPECT_EQ(p.transform().localScale(), (engine::Vec3{1, -1, 1}));
            // A hanging penguin has its middle at 7 + h/2 - r. With h = 5, r lies between 1 and 3,
            // so the middle is between 6.5 and 8.5 and the lower edge between 6 and 4, which is 1
            // to 3 units inside the band.
            EXPECT_GE(at.y, 7 + h / 2 - rHi - 1e-3f);
            EXPECT_LE(at.y, 7 + h / 2 - rLo + 1e-3f);
        } else {
            EXPECT_EQ(p.transform().localScale(), (engine::Vec3{1, 1, 1}));
            // The mirror case: the middle is at -4 - h/2 + r, so h = 5 gives -5.5 to -3.5 and an
            // upper edge 1 to 3 units above the bottom.
            EXPECT_GE(at.y, -4 - h / 2 + rLo - 1e-3f);
            EXPECT_LE(at.y, -4 - h / 2 + rHi + 1e-3f);
        }
        // Parked by its pool it no longer listens.
        p.setActive(false);
        // Zero matches neither resting place in the example above, so a penguin that still reacted
        // to the signal would be seen to move.
        p.transform().setPosition({5, 0, 0});
        pool.TriggerOnSpawnComplete();
        EXPECT_FLOAT_EQ(p.transform().position().y, 0);
    }
}

TEST(Watershark, ThePlayerSwimmingInBlowsItUp) {
    HazardScene s("shark");
    engine::GameObject& boom = s.world().createTemplate("SharkBoom");
    boom.addComponent<engine::SpriteRenderer>().setSprite("effects/explosion_1");
    engine::GameObject& shark = s.world().createObject("Shark");
    shark.addComponent<engine::SpriteRenderer>().setSprite("enemies/shark");
    shark.addComponent<engine::BoxCollider2D>(engine::Vec2{2, 1}).setIsTrigger(true);
    shark.addComponent<Watershark>().Explosion = &boom;
    // Placed over the player, so that the 2 by 1 trigger overlaps it and physics reports the
    // contact within the next frames.
    shark.transform().setPosition(s.playerPosition() + engine::Vec3{0, 0.7f, 0});
    s.game.frames(3);
    EXPECT_FALSE(shark.activeSelf());
    engine::GameObject* copy = s.world().find("SharkBoom");
    ASSERT_NE(copy, nullptr);
    // The shark is only hidden, not destroyed, so its renderer can still be asked for its bounds.
    // Their left edge is the nose.
    const engine::Bounds b = shark.getComponent<engine::SpriteRenderer>()->bounds();
    EXPECT_NEAR(copy->transform().position().x, b.min().x, 1e-3f) << "at the nose";
    EXPECT_NEAR(copy->transform().position().y, b.center.y, 1e-3f);
}

TEST(Dragon, ImmuneWhileItFlickersThenSolid) {
    HazardScene s("dragon");
    engine::GameObject& d = s.world().createObject("Dragon");
    d.transform().setPosition({0, 4, 0});
    auto& body = d.addComponent<engine::Rigidbody2D>();
    // Without gravity the dragon cannot sink to the ground, which would end it before the immunity
    // is over.
    body.setGravityScale(0);
    auto& box = d.addComponent<engine::BoxCollider2D>(engine::Vec2{1.5f, 1});
    auto& r = d.addComponent<engine::SpriteRenderer>();
    r.setSprite("enemies/dragon_1");
    auto& dragon = d.addComponent<Dragon>();
    EXPECT_TRUE(body.isKinematic()) << "held still until its first frame";
    s.game.frames(2);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_FALSE(box.enabled());
    // The extra 0.2 s carries the run past the end of the immunity, so the check does not fall on
    // the very frame of the change.
    s.game.run(dragon.StartImmunityDuration + 0.2);
    EXPECT_TRUE(box.enabled());
    EXPECT_EQ(r.color(), engine::Color::white()) << "its own colour again";
    EXPECT_TRUE(d.activeSelf()) << "in the air it lives";
}

// The ledge's box is 1 high and set 0.5 down, so its top is at y = 2. The dragon's box is also 1
// high and starts at 3.5, leaving a gap of one unit to fall through.
TEST(Dragon, TouchingTheGroundBlowsItUpAndEndsIt) {
    HazardScene s("dragon-ground");
    engine::GameObject& ground = s.world().createObject("Ledge");
    // The layer marks the ledge as ground for the dragon; the object's name plays no part in the
    // setup.
    ground.setLayer(s.world().layers().index("Ground"));
    ground.transform().setPosition({0, 2, 0});
    ground.addComponent<engine::BoxCollider2D>(engine::Vec2{6, 1}, engine::Vec2{0, -0.5f});
    engine::GameObject& boom = s.world().createTemplate("DragonBoom");
    boom.addComponent<engine::SpriteRenderer>().setSprite("effects/explosion_1");

    engine::GameObject& d = s.world().createObject("Dragon");
    d.transform().setPosition({0, 3.5f, 0});
    d.addComponent<engine::Rigidbody2D>();
    d.addComponent<engine::BoxCollider2D>(engine::Vec2{1.5f, 1});
    auto& dragon = d.addComponent<Dragon>();
    dragon.Explosion = &boom;
    // The run controller ends characters from its own list, so a dragon made by hand has to be
    // entered there first.
    s.level().CurrentPlayableCharacters.push_back(&dragon);
    s.game.run(2);
    // The dragon is gone from the world and not just hidden, so nothing below uses d or dragon
    // again. The explosion must outlive it.
    EXPECT_EQ(s.world().find("Dragon"), nullptr) << "killed through the run controller";
    engine::GameObject* copy = s.world().find("DragonBoom");
    ASSERT_NE(copy, nullptr);
    EXPECT_LT(copy->transform().position().y, 3) << "one unit below the dragon's middle";
}

}  // namespace
}  // namespace zoomaloo
