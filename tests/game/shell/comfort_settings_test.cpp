/*
 * Checks the comfort settings first as plain values read from an in-memory store, then as applied
 * to a booted Game scene. The scene test stores its choices before boot() so that scene start
 * picks them up, then calls applyComfort() to change the running scene without a reload.
 */
#include "game/shell/comfort_settings.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

TEST(ComfortSettings, StoredValuesOutsideTheChoicesFallBack) {
    engine::Settings store{engine::Settings::InMemory{}};
    store.setInt(ComfortSettings::kFrameRateCap, 45);
    store.setInt(ComfortSettings::kReducedMotion, 1);
    const ComfortSettings c = ComfortSettings::read(store);
    EXPECT_EQ(c.frameRateCap, 60) << "the game's own rate";
    EXPECT_TRUE(c.reducedMotion);
    // The cap goes round 60, 30, 0 and back to 60, so the fallback value is also a valid place to
    // step on from.
    EXPECT_EQ(c.nextCap(), 30);
    EXPECT_EQ((ComfortSettings{false, false, 30}.nextCap()), 0);
    EXPECT_EQ((ComfortSettings{false, false, 0}.nextCap()), 60);
}

TEST(ComfortSettings, AppliedAtOnceAndFromTheSceneStart) {
    testing::GameWorld game("comfort");
    game.store().setInt(ComfortSettings::kFrameRateCap, 30);
    game.store().setInt(ComfortSettings::kLargeButtons, 1);
    game.boot("Game");
    game.frames(2);
    EXPECT_EQ(game.world().time().targetFrameRate(), 30);
    engine::GameObject* fire =
        LevelManager::Instance ? LevelManager::Instance->FireButton : nullptr;
    ASSERT_NE(fire, nullptr);
    EXPECT_FLOAT_EQ(fire->transform().localScale().x, kLargeButtonScale);
    applyComfort(game.world(), ComfortSettings{false, false, 0});
    // A cap of 0 reaches the engine as -1.
    EXPECT_EQ(game.world().time().targetFrameRate(), -1) << "unlimited";
    EXPECT_FLOAT_EQ(fire->transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace zoomaloo
