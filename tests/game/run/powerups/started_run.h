#pragma once

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/world/content/spawn_random_objects.h"
#include "game/world/distance_spawner.h"
#include "support/game_world.h"

namespace zoomaloo::testing {

// Empties every content chooser's obstacle lists (pooled platforms and their templates), so
// platforms placed from now on carry no obstacle.
inline void clearObstacles(engine::World& world) {
    world.forEachObject([](engine::GameObject& o) {
        if (auto* c = o.getComponent<SpawnRandomObjects>())
            for (auto* list : {&c->NormalObstacles, &c->NightObstacles, &c->SnowObstacles1,
                               &c->HalloweenObstacles2, &c->ChristmasObstacles3})
                list->clear();
    });
}

// A "Game" scene with the tutorial done and a run going on the ground chain, the Hoofling on
// the ground.
inline Jumper& startRun(GameWorld& game) {
    game.boot("Game");
    game.frames(2);
    Constants::Instance().record().MissionNumber = 1;  // the first mission level
    Constants::Instance().SetIsTutorialDone(true);
    // The ground chain only, and no obstacle on it: none meets a test by chance.
    clearObstacles(game.world());
    LevelManager::Instance->PlayState();
    LevelManager::Instance->platformSpawner->Spawning = false;
    game.run(0.5);
    Jumper* j = LevelManager::Instance->playerReference;
    EXPECT_NE(j, nullptr);
    return *j;
}

// A contact object of the given tag and name, as a pickup or platform item would be.
inline engine::GameObject& contact(GameWorld& game, const std::string& tag,
                                   const std::string& name = "Pickup") {
    engine::GameObject& o = game.world().createObject(name);
    o.setTag(tag);
    o.transform().setPosition({3, -3, 0});
    return o;
}

}  // namespace zoomaloo::testing
