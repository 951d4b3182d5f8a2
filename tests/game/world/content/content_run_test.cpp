#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "framework/core/game_manager.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/world/content/spawn_random_objects.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// A whole run of the real scene: the chains' platforms come with content and the due power-up
// is placed.
TEST(ContentRun, PlatformsCarryContentAndThePowerupComesDue) {
    testing::GameWorld game("content-run");
    game.boot("Game");
    game.frames(2);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().SetIsTutorialDone(true);
    lm.PlayState();
    ASSERT_NE(lm.playerReference, nullptr);
    lm.playerReference->isShieldOn = true;  // obstacles do not end this run
    // Wide enough that a platform laid off screen is not recycled before it comes into view
    // (a recycled platform takes its content, and the permission it used, with it).
    lm.RecycleBounds = {{0, 0, 0}, {30, 20, 10}};

    std::vector<SpawnRandomObjects*> choosers;

    bool sawBerries = false;
    bool sawPowerup = false;
    for (int i = 0; i < 400 && !(sawBerries && sawPowerup); ++i) {
        game.run(0.1);
        choosers.clear();
        game.world().findObjectsOfType(choosers);
        for (SpawnRandomObjects* c : choosers) {
            if (!c->gameObject().activeInHierarchy() || !c->currentActiveGO ||
                !c->currentActiveGO->activeSelf())
                continue;
            const engine::GameObject& shown = *c->currentActiveGO;
            sawBerries |= shown.name().find("Berries") != std::string::npos;
            sawPowerup |=
                shown.tag() == "Fly" || shown.tag() == "Magnet" || shown.tag() == "Shield";
        }
    }
    EXPECT_TRUE(sawBerries);
    EXPECT_TRUE(sawPowerup) << "due from about 150 m";
    EXPECT_GT(lm.DistanceTraveled, 150);
}

}  // namespace
}  // namespace zoomaloo
