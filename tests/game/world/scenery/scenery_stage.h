#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "game/run/level_manager.h"
#include "support/game_world.h"

namespace zoomaloo::testing {

// The real "Game" scene on its menu; the scenery under test is placed far above everything the
// scene holds (y 1000), so nothing of the scene meets it.
class SceneryStage {
  public:
    explicit SceneryStage(const std::string& name) : game(name) {
        game.boot("Game");
        game.frames(2);
    }
    engine::World& world() { return game.world(); }
    LevelManager& level() { return *LevelManager::Instance; }
    // A static box on the layer "Ground" whose top is at `top`, centred at x.
    engine::GameObject& ground(float x, float top, float width = 10, float tilt = 0) {
        engine::GameObject& g = world().createObject("TestGround");
        g.setLayer(world().layers().index("Ground"));
        g.transform().setPosition({x, top - 0.5f, 0});
        g.transform().setEulerAngles({0, 0, tilt});
        g.addComponent<engine::BoxCollider2D>().setSize({width, 1});
        return g;
    }

    GameWorld game;
    static constexpr float kHigh = 1000;
};

}  // namespace zoomaloo::testing
