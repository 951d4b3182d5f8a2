#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "game/run/level_manager.h"
#include "game/shell/audio_manager.h"
#include "support/game_world.h"

namespace zoomaloo::testing {

// The real "Game" scene on its menu, the Hoofling standing on the menu platforms: the hazards
// find the player, the run controller and the sound player as in a run.
class HazardScene {
  public:
    explicit HazardScene(const std::string& name) : game(name) {
        game.boot("Game");
        game.frames(2);
    }

    LevelManager& level() { return *LevelManager::Instance; }
    engine::World& world() { return game.world(); }
    engine::Vec3 playerPosition() {
        return level().newPlayerObj ? level().newPlayerObj->transform().position()
                                    : engine::Vec3{-7, -4.4f, 0};
    }
    // A live copy of a template, placed in the world.
    engine::GameObject& place(const engine::GameObject& t, engine::Vec3 at) {
        engine::GameObject& o = world().instantiate(t, at);
        o.setActive(true);
        return o;
    }
    // The last sound effect; `mark` plays a known one first so that "nothing played" shows.
    std::string lastSound() { return AudioManager::instance->lastEffect(); }
    void markSound() { AudioManager::instance->PlaySound(AudioManager::ClipType::btnClick); }
    static constexpr const char* kMark = "btnClick";

    GameWorld game;
};

}  // namespace zoomaloo::testing
