// The shipped platform templates of the "Game" scene, spawned by a real distance spawner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pools/object_pooler.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/scenes/content_templates.h"
#include "game/scenes/game_scene.h"
#include "game/world/collectibles/letter_to_spawn.h"
#include "game/world/content/spawn_random_objects.h"
#include "game/world/distance_spawner.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// The "Game" scene on its menu, and a spawner of our own far from the scene's chains whose
// pool holds exactly one copy of a template: every spawn reuses the same platform. The recycle
// box is grown so that only the test recycles it.
struct OneCopySpawner {
    // Needs a booted scene, because it writes to the live LevelManager. The pool keeps a pointer
    // to the platform, so the template has to outlive the spawner object.
    explicit OneCopySpawner(testing::GameWorld& game, const engine::GameObject& platform) {
        engine::World& w = game.world();
        LevelManager::Instance->RecycleBounds = {{0, 0, 0}, {2000, 2000, 10}};
        engine::GameObject& o = w.createObject("TestSpawner");
        o.transform().setPosition({300, 50, 0});
        auto& pool = o.addComponent<framework::SimpleObjectPooler>();
        pool.GameObjectToPool = &platform;
        pool.PoolSize = 1;
        // With one copy and no growth, a second spawn can only hand out the first copy again, once
        // it is inactive.
        pool.PoolCanExpand = false;
        spawner = &o.addComponent<DistanceSpawner>();
        // The scene stays on its menu, where no run is in progress, so the spawner must not wait
        // for one.
        spawner->OnlySpawnWhileGameInProgress = false;
        spawner->MinimumGap = spawner->MaximumGap = {0, 0, 0};
    }
    // Points at a component of an object in the world. That object stays there when this struct
    // goes out of scope.
    DistanceSpawner* spawner;
};

// Drawn pictures of the platform itself (not of what it carries) in its active hierarchy.
int drawnPictures(const engine::GameObject& o) {
    std::vector<engine::SpriteRenderer*> shown;
    o.getComponentsInChildren(shown);
    int n = 0;
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test:
    // "platforms/x" counts, "obstacles/x" doesn't.
    for (const engine::SpriteRenderer* r : shown)
        n += r->enabled() && r->sprite().rfind("platforms/", 0) == 0 ? 1 : 0;
    return n;
}

TEST(PlatformTemplates, FloatingPlatformOverACheckpointVanishesAndComesBackWhenReused) {
    testing::GameWorld game("platform-vanish");
    game.boot("Game");
    game.frames(2);
    engine::World& w = game.world();
    const int ground = w.layers().index("Ground");
    engine::GameObject& flag = w.createObject("Flag");
    flag.setTag("CheckPoint");
    auto& trigger = flag.addComponent<engine::BoxCollider2D>();
    // The flag never has to touch a platform: its collider is handed straight to onTriggerEnter,
    // so the outcome doesn't depend on physics or on where things stand.
    trigger.setIsTrigger(true);

    for (const engine::GameObject* t : scene::makeFloatingPlatformTemplates(w, "normal", ground)) {
        OneCopySpawner s(game, *t);
        game.frames(1);
        engine::GameObject* platform = s.spawner->lastSpawned();
        ASSERT_NE(platform, nullptr) << t->name();
        ASSERT_EQ(drawnPictures(*platform), 1) << t->name() << ": drawn";
        // Kept across the recycling below. It stays the right collider because the pool hands out
        // the very same object.
        auto* solid = platform->getComponent<engine::BoxCollider2D>();
        ASSERT_NE(solid, nullptr);

        platform->getComponent<SpawnRandomObjects>()->onTriggerEnter(trigger);
        EXPECT_FALSE(solid->enabled()) << t->name();
        EXPECT_EQ(drawnPictures(*platform), 0) << t->name() << ": nothing of it is drawn";

        // Recycled, then handed out again by the spawner: whole again.
        platform->setActive(false);
        // One frame is enough for the spawner to find its copy inactive and place it again.
        game.frames(1);
        ASSERT_EQ(s.spawner->lastSpawned(), platform) << "the pool's only copy";
        EXPECT_TRUE(platform->activeSelf());
        EXPECT_TRUE(solid->enabled()) << t->name();
        EXPECT_EQ(drawnPictures(*platform), 1) << t->name() << ": drawn again";
        // The spawner object outlives this pass of the loop, so it is switched off to keep it from
        // placing platforms beside the next template's spawner at the same spot.
        s.spawner->Spawning = false;
    }
}

// The counterpart of the floating platforms: the same trigger call on a ground piece must change
// neither its collider nor its picture, or the Hoofling would have nothing to run on at a
// checkpoint.
TEST(PlatformTemplates, GroundOverACheckpointStaysDrawnAndSolid) {
    testing::GameWorld game("ground-stays");
    game.boot("Game");
    game.frames(2);
    engine::World& w = game.world();
    OneCopySpawner s(game, scene::makeGroundTemplate(w, "normal", w.layers().index("Ground")));
    game.frames(1);
    engine::GameObject* ground = s.spawner->lastSpawned();
    ASSERT_NE(ground, nullptr);
    engine::GameObject& flag = w.createObject("Flag");
    flag.setTag("CheckPoint");
    auto& trigger = flag.addComponent<engine::BoxCollider2D>();
    trigger.setIsTrigger(true);
    ground->getComponent<SpawnRandomObjects>()->onTriggerEnter(trigger);
    EXPECT_TRUE(ground->getComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(drawnPictures(*ground), 1);
}

// What each shipped template's content chooser lists.
struct Carries {
    // Berries and the word hunt letter have no flag here, because expectContent demands them of
    // every template it is given.
    bool obstacles, powerups, checkpointsAndPortals;
};

// Checks one template's lists against k. A failed ASSERT leaves just this function, so the caller
// still goes on to its next template.
void expectContent(const engine::GameObject& t, Carries k) {
    const std::string name = t.name();
    const auto* c = t.getComponent<SpawnRandomObjects>();
    ASSERT_NE(c, nullptr) << name;
    // Content must be a direct child of the template and inactive by its own flag. A child that
    // was already active would show up on every copy, whatever the chooser picks.
    const auto ownHidden = [&](const engine::GameObject* o, const char* what) {
        ASSERT_NE(o, nullptr) << name << " " << what;
        EXPECT_EQ(o->parent(), &t) << name << " " << what << " stands on the platform";
        EXPECT_FALSE(o->activeSelf()) << name << " " << what << " hidden until chosen";
    };

    // The index into this array is also the number passed to environmentName, so the lists must
    // stand in the order of the environments: normal, night, snow, Halloween, Christmas.
    const std::vector<engine::GameObject*>* lists[] = {&c->NormalObstacles, &c->NightObstacles,
                                                       &c->SnowObstacles1, &c->HalloweenObstacles2,
                                                       &c->ChristmasObstacles3};
    for (int e = 0; e < 5; ++e) {
        const auto& list = *lists[e];
        // A template without obstacles must have empty lists for all five environments, and the
        // loop below then has nothing to check.
        ASSERT_EQ(list.size(), k.obstacles ? 9u : 0u) << name << " environment " << e;
        const std::string art = "obstacles/" + scene::environmentName(e) + "_";
        for (const engine::GameObject* o : list) {
            ownHidden(o, "obstacle");
            EXPECT_EQ(o->tag(), "Obstacles") << name;
            const auto* r = o->getComponent<engine::SpriteRenderer>();
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->sprite().rfind(art, 0), 0u) << name << ": " << r->sprite();
        }
    }

    if (k.powerups) {
        ASSERT_EQ(c->powerups.size(), 3u) << name;
        // Each string serves as both name and tag, and its index is the place in the list, so a
        // reordered list fails even if all three are there.
        const char* order[] = {"Fly", "Magnet", "Shield"};
        for (std::size_t i = 0; i < 3; ++i) {
            ownHidden(c->powerups[i], "power-up");
            EXPECT_EQ(c->powerups[i]->name(), order[i]) << name << ": the sequence's order";
            EXPECT_EQ(c->powerups[i]->tag(), order[i]);
        }
    } else {
        EXPECT_TRUE(c->powerups.empty()) << name;
    }

    if (k.checkpointsAndPortals) {
        ASSERT_EQ(c->checkpoints.size(), 2u) << name;
        // A flight passes checkpoints too (their bonus, no text): from the ground, the trigger
        // reaches the upper flight lane, 3 units above where a flight climbs to.
        ASSERT_NE(LevelManager::Instance, nullptr);
        // The box offsets below are measured from the platform, so the lane's world height is
        // turned into a height above the ground chain. If flights climbed to 8 and the ground
        // stood at -2, the box would have to reach 8 + 3 + 2 = 13.
        const float groundY = LevelManager::Instance->basePlatformSpawner->transform().position().y;
        const float upperLane = Jumper{}.FlyPosition.y + 3 - groundY;
        for (const engine::GameObject* o : c->checkpoints) {
            ownHidden(o, "checkpoint");
            EXPECT_EQ(o->tag(), "CheckPoint");
            const auto* box = o->getComponent<engine::BoxCollider2D>();
            ASSERT_NE(box, nullptr) << name;
            // The offset is the box's centre, so its top edge lies half a height above that.
            EXPECT_GE(box->offset().y + box->size().y / 2, upperLane) << name;
        }
        ASSERT_EQ(c->Portals.size(), 5u) << name;
        const char* portals[] = {"Portal_Normal", "Portal_Night", "Portal_Snow", "Portal_Halloween",
                                 "Portal_Christmas"};
        for (std::size_t i = 0; i < 5; ++i) {
            ownHidden(c->Portals[i], "portal");
            EXPECT_EQ(c->Portals[i]->name(), portals[i]) << name;
            EXPECT_EQ(c->Portals[i]->tag(), "Portal");
        }
    } else {
        EXPECT_TRUE(c->checkpoints.empty()) << name;
        EXPECT_TRUE(c->Portals.empty()) << name;
    }

    // Not tied to a flag: even the menu and sky templates need at least one berry pattern, and
    // each pattern at least two berries.
    ASSERT_FALSE(c->berries.empty()) << name;
    for (const engine::GameObject* pattern : c->berries) {
        ownHidden(pattern, "berry pattern");
        EXPECT_NE(pattern->name().find("Berries"), std::string::npos) << pattern->name();
        ASSERT_GE(pattern->childCount(), 2u) << pattern->name();
        for (const engine::GameObject* berry : pattern->children())
            EXPECT_EQ(berry->tag(), "Collectable") << pattern->name();
    }

    ownHidden(c->wordHuntLetter, "letter");
    EXPECT_EQ(c->wordHuntLetter->tag(), "Letter") << name;
    EXPECT_NE(c->wordHuntLetter->getComponent<LetterToSpawn>(), nullptr) << name;
}

// Sets out which kind of template carries what: ground pieces everything, floating platforms no
// checkpoints or portals, menu and sky pieces just berries and a letter.
TEST(PlatformTemplates, EveryShippedTemplateCarriesItsContent) {
    testing::GameWorld game("template-content");
    game.boot("Game");
    game.frames(1);
    engine::World& w = game.world();
    const int ground = w.layers().index("Ground");
    for (const char* env : {"normal", "christmas"}) {
        const engine::GameObject& base = scene::makeGroundTemplate(w, env, ground);
        // The names are checked along with the content because "Base" marks the pieces that stay
        // when a checkpoint is placed on them. A floating template with that word in its name
        // would fail the check below.
        EXPECT_NE(base.name().find("Base"), std::string::npos) << "stays over a checkpoint";
        expectContent(base, {true, true, true});
        for (const engine::GameObject* t : scene::makeFloatingPlatformTemplates(w, env, ground)) {
            EXPECT_EQ(t->name().find("Base"), std::string::npos) << t->name();
            expectContent(*t, {true, true, false});
        }
        expectContent(scene::makeMenuPlatformTemplate(w, env, ground), {false, false, false});
    }
    for (const engine::GameObject* t : scene::makeSkyBerryCarrierTemplates(w)) {
        EXPECT_NE(t->name().find("Sky"), std::string::npos) << t->name();
        expectContent(*t, {false, false, false});
    }
}

}  // namespace
}  // namespace zoomaloo
