// The bot plans with the character's own shape as the world holds it (its capsule and where its
// fireballs leave), not with sizes of its own: a bigger Hoofling is planned as it is.
#include <gtest/gtest.h>

#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "game/bot/bot_view.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/world/obstacles/fireball.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

TEST(BotBodyShape, IsTheCharactersCapsuleAndFireballStart) {
    testing::GameWorld game("bot-body");
    game.boot("Game");
    game.frames(2);
    Jumper* me = LevelManager::Instance ? LevelManager::Instance->playerReference : nullptr;
    ASSERT_NE(me, nullptr);
    auto* capsule = me->gameObject().getComponent<engine::CapsuleCollider2D>();
    ASSERT_NE(capsule, nullptr);
    ASSERT_NE(me->fireBall, nullptr);
    const auto* shot = me->fireBall->getComponent<Fireball>();
    ASSERT_NE(shot, nullptr);

    const bot::BodyShape seen = bot::BodyShape::of(*me);
    const engine::Vec2 size = capsule->size(), offset = capsule->offset();
    EXPECT_NEAR(seen.halfWidth, size.x / 2, 1e-3f);
    EXPECT_NEAR(seen.feet, offset.y - size.y / 2, 1e-3f);
    EXPECT_NEAR(seen.head, offset.y + size.y / 2, 1e-3f);
    EXPECT_NEAR(seen.mouthX, shot->startingPosition.x, 1e-4f);
    EXPECT_NEAR(seen.mouthY, shot->startingPosition.y, 1e-4f);
    EXPECT_NEAR(seen.shotRadius, me->fireBall->getComponent<engine::CircleCollider2D>()->radius(),
                1e-4f);

    // Another capsule (a character of another build) is read as it is, not remembered.
    capsule->setSize({0.8f, 1.2f});
    capsule->setOffset({0, 0.65f});
    game.frames(1);
    const bot::BodyShape smaller = bot::BodyShape::of(*me);
    EXPECT_NEAR(smaller.halfWidth, 0.4f, 1e-3f);
    EXPECT_NEAR(smaller.feet, 0.05f, 1e-3f);
    EXPECT_NEAR(smaller.head, 1.25f, 1e-3f);
}

}  // namespace
}  // namespace zoomaloo
