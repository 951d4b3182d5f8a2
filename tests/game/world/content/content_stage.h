#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "framework/core/game_manager.h"
#include "framework/pools/poolable_object.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/scenes/content_templates.h"
#include "game/wordhunt/word_hunt_details.h"
#include "game/world/content/spawn_random_objects.h"
#include "game/world/moving_object.h"
#include "support/game_world.h"

namespace zoomaloo::testing {

// The "Game" scene in a run, with platforms of our own that carry the real content templates
// and nine plain obstacles per environment. Nothing steps unless a case runs frames, so the
// run controller's permissions stay as a case sets them.
class ContentStage {
  public:
    explicit ContentStage(const std::string& name) : game(name) {
        game.boot("Game");
        game.frames(2);
        lm = LevelManager::Instance;
        Constants& c = Constants::Instance();
        c.SetIsTutorialDone(true);
        c.SetCurrentEnvironment(Constants::environments::normal);
        c.splitObstacleSequence.clear();
        c.splitPowerupSequence.clear();
        c.splitPortalSequence.clear();
        c.randomObstacleIndex = 0;  // positions start over at every launch
        c.randomPowerupIndex = 0;
        framework::GameManager::instance()->setStatus(framework::GameStatus::GameInProgress);
        engine::World& w = game.world();
        content = scene::makeContentTemplates(w, 3);
        for (int e = 0; e < 5; ++e) {
            auto& list = content.obstacles[static_cast<std::size_t>(e)];
            list.clear();
            for (int i = 0; i < 9; ++i)
                list.push_back(
                    &w.createTemplate("Obstacle_" + std::to_string(e) + "_" + std::to_string(i)));
        }
        hunt = &WordHuntDetails::of(w);
        hunt->SetUpLetters("moon");
        hunt->isSpawned = false;
        hunt->isHuntCompleted = false;
    }

    // A live platform (hidden again at once) whose chooser runs each time show() is called.
    SpawnRandomObjects& platform(const std::string& name, const scene::PlatformContent& what = {}) {
        engine::World& w = game.world();
        engine::GameObject& t = w.createTemplate(name);
        t.addComponent<engine::BoxCollider2D>().setSize({3, 1});
        scene::addPlatformContent(w, t, content, what);
        engine::GameObject& o = w.instantiate(t);
        o.setActive(false);
        return *o.getComponent<SpawnRandomObjects>();
    }

    // A pooled object with the recycler of the scene's platforms, behind the recycle box.
    engine::GameObject& recyclable(const std::string& name) {
        engine::GameObject& o = game.world().createObject(name);
        auto& pool = o.addComponent<framework::PoolableObject>();
        pool.BoundsBasedOn = framework::ObjectBounds::BoundsSource::Fixed;
        pool.FixedSize = {3, 1, 0};
        o.addComponent<OutOfBoundsRecycle>().wordHuntDetails = hunt;
        o.transform().setPosition({-500, 0, 0});
        return o;
    }
    // One recycling check of the object (shown again first when it was recycled before).
    static void recycle(engine::GameObject& o) {
        o.setActive(true);
        o.getComponent<OutOfBoundsRecycle>()->update();
        EXPECT_FALSE(o.activeSelf()) << "recycled";
    }

    static void show(SpawnRandomObjects& chooser) {
        chooser.gameObject().setActive(false);
        chooser.gameObject().setActive(true);
    }

    static scene::PlatformContent ground() {
        scene::PlatformContent what;
        what.checkpoints = what.portals = true;
        return what;
    }

    GameWorld game;
    LevelManager* lm = nullptr;
    scene::ContentTemplates content;
    WordHuntDetails* hunt = nullptr;
};

}  // namespace zoomaloo::testing
