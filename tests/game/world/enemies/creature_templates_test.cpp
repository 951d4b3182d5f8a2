// The creature templates as scenes get them: built by the scene builders, run by the engine's
// clock inside the real "Game" scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pools/poolable_object.h"
#include "game/scenes/creature_templates.h"
#include "game/world/enemies/albatross.h"
#include "game/world/enemies/flappy_cloud_penguin.h"
#include "game/world/physics_toys/water_speed.h"
#include "world/obstacles/hazard_test_kit.h"

namespace zoomaloo {
namespace {

using testing::HazardScene;

int countObjects(engine::World& w) {
    int n = 0;
    w.forEachObject([&n](engine::GameObject& o) { n += o.isTemplate() ? 0 : 1; });
    return n;
}

std::vector<engine::GameObject*> linksOf(engine::GameObject& rope) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* c : rope.children())
        if (c->tag() == "Link" && !c->destroyPending()) out.push_back(c);
    return out;
}

TEST(RopeTemplate, HangsItsLinksAndWeightAndAPointerPressCutsTheLinkUnderIt) {
    HazardScene s("rope-template");
    constexpr int kLinks = 5;
    engine::GameObject& rope = s.place(scene::makeRopeTemplate(s.world(), kLinks), {2, 5, 0});
    s.game.frames(2);

    const auto links = linksOf(rope);
    ASSERT_EQ(links.size(), static_cast<std::size_t>(kLinks));
    engine::GameObject* hook = rope.find("Hook");
    ASSERT_NE(hook, nullptr);
    engine::Rigidbody2D* previous = hook->getComponent<engine::Rigidbody2D>();
    for (engine::GameObject* l : links) {
        EXPECT_EQ(l->getComponent<engine::HingeJoint2D>()->connectedBody(), previous);
        previous = l->getComponent<engine::Rigidbody2D>();
    }
    engine::GameObject* weight = rope.find("Weight");
    ASSERT_NE(weight, nullptr);
    auto* end = weight->getComponent<engine::HingeJoint2D>();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->connectedBody(), previous);

    // Settled, the chain hangs straight under the hook and the weight 0.6 below the last link.
    s.game.run(2);
    const engine::Vec3 last = links.back()->transform().position();
    const engine::Vec3 w = weight->transform().position();
    EXPECT_NEAR(w.x, 2, 0.05f);
    EXPECT_NEAR(last.y - w.y, 0.6f, 0.08f);
    EXPECT_NEAR(w.y, 5 - 0.5f * kLinks - 0.6f, 0.25f) << "links one step apart";

    // A press on the third link (the real pointer path: screen point, cutter, destruction).
    engine::Camera* camera = engine::Camera::main(s.world());
    ASSERT_NE(camera, nullptr);
    engine::GameObject* target = links[2];
    const engine::Vec3 at = camera->worldToScreenPoint(target->transform().position());
    s.game.input().injectPointer(at.x, at.y, true);
    s.game.frames(1);
    s.game.input().injectPointer(at.x, at.y, false);
    s.game.frames(1);
    const auto left = linksOf(rope);
    EXPECT_EQ(left.size(), static_cast<std::size_t>(kLinks - 1));
    EXPECT_EQ(std::find(left.begin(), left.end(), target), left.end()) << "the one under it";
    s.game.run(1.5);
    EXPECT_LT(weight->transform().position().y, w.y - 2) << "what hung below the cut falls";
    EXPECT_NEAR(left.front()->transform().position().y, 5 - 0.5f, 0.1f) << "the top still hangs";
}

TEST(WatersharkTemplate, ThePlayerEnteringBlowsItUpWithItsOwnExplosionCopy) {
    HazardScene s("shark-template");
    engine::GameObject& shark = s.place(scene::makeWatersharkTemplate(s.world()), {30, 0, 0});
    s.game.frames(2);
    const int before = countObjects(s.world());
    shark.transform().setPosition(s.playerPosition() + engine::Vec3{0, 0.6f, 0});
    s.game.frames(3);

    EXPECT_FALSE(shark.activeSelf());
    EXPECT_EQ(countObjects(s.world()), before) << "the explosion was made with the shark";
    engine::GameObject* boom = s.world().find("SharkExplosion");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->parent(), nullptr) << "left in the world, not hidden with the shark";
    EXPECT_TRUE(boom->getComponent<engine::Animator>()->getBool("Explode"));
    const engine::Bounds b = shark.getComponent<engine::SpriteRenderer>()->bounds();
    EXPECT_NEAR(boom->transform().position().x, b.min().x, 1e-3f) << "at the nose";
    EXPECT_NEAR(boom->transform().position().y, b.center.y, 1e-3f);

    // Shown again (as a pool would) and met again: the same copy bursts again.
    s.game.run(1);
    EXPECT_FALSE(boom->activeSelf()) << "the burst hides itself";
    // As a pool reuses it: shown somewhere else, then put in the player's way again.
    shark.transform().setPosition({30, 0, 0});
    shark.setActive(true);
    s.game.frames(2);
    // The Hoofling standing still on the menu has fallen asleep by now, and a sleeping body
    // meets no trigger moved onto it; a running one is awake.
    s.level().newPlayerObj->getComponent<engine::Rigidbody2D>()->wakeUp();
    shark.transform().setPosition(s.playerPosition() + engine::Vec3{0, 0.6f, 0});
    s.game.frames(3);
    EXPECT_FALSE(shark.activeSelf());
    EXPECT_EQ(s.world().find("SharkExplosion"), boom);
    EXPECT_EQ(countObjects(s.world()), before);
}

TEST(DragonTemplate, FlapsWithItsFlameAndExplodesOnTheGround) {
    HazardScene s("dragon-template");
    const int playerLayer = s.world().layers().index("Player");
    engine::GameObject& d = s.place(scene::makeDragonTemplate(s.world(), playerLayer), {3, 4, 0});
    s.game.frames(2);
    auto* dragon = d.getComponent<framework::PlayableCharacter>();
    ASSERT_NE(dragon, nullptr);
    s.level().CurrentPlayableCharacters.push_back(dragon);
    engine::Animator* flame = d.find("Flame")->getComponent<engine::Animator>();
    EXPECT_TRUE(flame->isInState("Ember"));
    const float y0 = d.transform().position().y;
    dragon->MainActionStart();
    s.game.frames(6);
    EXPECT_TRUE(flame->isInState("Breath")) << "a flap breathes fire";
    EXPECT_GT(d.transform().position().y, y0) << "and lifts it";

    // It falls onto the menu platforms; watched frame by frame, as the burst is short.
    const int before = countObjects(s.world());
    engine::GameObject* boom = nullptr;
    int most = before;
    for (int i = 0; i < 240 && !boom; ++i) {
        s.game.frames(1);
        boom = s.world().find("DragonExplosion");
        most = std::max(most, countObjects(s.world()));
    }
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(most, before) << "nothing made for the explosion";
    EXPECT_EQ(boom->parent(), nullptr);
    EXPECT_TRUE(boom->getComponent<engine::Animator>()->getBool("Grounded"));
    s.game.run(1.5);
    EXPECT_EQ(s.world().find("Dragon"), nullptr) << "killed through the run controller";
}

TEST(AlbatrossRiderTemplate, SteeredIntoASharkItTiltsAndBlowsItUp) {
    HazardScene s("rider-template");
    const int playerLayer = s.world().layers().index("Player");
    engine::GameObject& rider =
        s.place(scene::makeAlbatrossRiderTemplate(s.world(), playerLayer), {2, 3, 0});
    engine::GameObject& shark = s.place(scene::makeWatersharkTemplate(s.world()), {6, 3, 0});
    s.game.frames(2);
    auto* bird = rider.getComponent<AlbatrossController>();
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(rider.tag(), "Player");
    bird->Frequency = 0;  // no bob: it flies level at the shark's height
    bird->RightStart();
    s.game.run(1.2);
    EXPECT_FLOAT_EQ(rider.find("Body")->transform().localEulerAngles().z, -45);
    EXPECT_GT(rider.transform().position().x, 6.5f) << "5 units a second to the right";
    EXPECT_FLOAT_EQ(rider.transform().position().y, 3) << "weightless: no fall";
    EXPECT_FALSE(shark.activeSelf()) << "a weightless rider still meets the shark's trigger";
}

TEST(AlbatrossTemplate, APooledBirdBobsAboutWhereItsSpawnerPutItEachTime) {
    HazardScene s("albatross-template");
    engine::GameObject& bird = s.place(scene::makeAlbatrossTemplate(s.world()), {30, 2, 0});
    s.game.frames(3);
    for (float y : {6.0f, -1.0f}) {
        bird.setActive(false);
        bird.transform().setPosition({30, y, 0});
        bird.setActive(true);
        bird.getComponent<framework::PoolableObject>()->TriggerOnSpawnComplete();
        float lo = 100, hi = -100;
        for (int i = 0; i < 120; ++i) {
            s.game.frames(1);
            lo = std::min(lo, bird.transform().position().y);
            hi = std::max(hi, bird.transform().position().y);
        }
        EXPECT_GE(lo, y - 0.6f - 1e-3f) << y;
        EXPECT_LE(hi, y + 0.6f + 1e-3f) << y;
    }
}

TEST(WaterSurfaceTemplate, RipplesStreamAtTheRunSpeedsFlowAndStayOnTheSurface) {
    HazardScene s("water-template");
    constexpr float kWidth = 9;
    engine::GameObject& water = s.place(scene::makeWaterSurfaceTemplate(s.world(), kWidth), {});
    s.game.frames(1);
    s.level().Speed = s.level().MaximumSpeed;
    s.game.frames(1);
    // The rightmost ripple: half a second's flow does not wrap it round.
    engine::GameObject& ripples = *water.find("Ripples");
    engine::GameObject* ripple = ripples.child(ripples.childCount() - 1);
    const float x0 = ripple->transform().localPosition().x;
    s.game.frames(30);
    const float flow = water.getComponent<WaterSpeed>()->_FlowSpeedY;
    EXPECT_FLOAT_EQ(flow, 1.2f) << "the fastest flow at the run's top speed";
    EXPECT_NEAR(x0 - ripple->transform().localPosition().x, flow * 2 * 0.5f, 1e-3f);
    s.game.run(20);
    for (engine::GameObject* r : water.find("Ripples")->children()) {
        EXPECT_GE(r->transform().localPosition().x, 0);
        EXPECT_LT(r->transform().localPosition().x, kWidth);
    }
}

// The run's sky: in snow the penguin spawner places its penguins (through spawn-complete) and
// no albatross comes; back in normal the albatrosses come and no new penguin. The scene is
// built in snow, as after a snow portal and a new run.
TEST(SkyCreatures, PenguinsHangOrStandInSnowAndAlbatrossesFlyInNormal) {
    testing::GameWorld game("sky-creatures");
    // A player past the tutorial: a new player's first run is always in the normal world.
    game.boot("StartScreen");
    Constants::Instance().SetIsTutorialDone(true);
    Constants::Instance().SetCurrentEnvironment(Constants::environments::snow);
    game.world().scenes().loadImmediately("Game");
    engine::World& w = game.world();
    engine::GameObject* penguins = w.find("SkyPenguinSpawner");
    ASSERT_NE(penguins, nullptr);
    std::vector<FlappyCloudPenguin*> seen;
    int birds = 0;
    const auto look = [&] {
        std::vector<FlappyCloudPenguin*> now;
        w.findObjectsOfType(now);
        for (FlappyCloudPenguin* p : now)
            if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
        std::vector<AlbatrossNPC*> flying;
        w.findObjectsOfType(flying);
        birds = static_cast<int>(flying.size());
    };
    for (int i = 0; i < 40; ++i) {
        game.run(0.5);
        look();
        for (FlappyCloudPenguin* p : seen) {
            if (!p->gameObject().activeInHierarchy()) continue;
            const engine::Bounds b = p->_renderer->bounds();
            const float h = b.size().y;
            const bool hangs = p->transform().localScale().y < 0;
            // It pokes r units into the band from its top or its bottom, r drawn between 1 and
            // h - 2 (the renderer's height; 1 without a render system, where the bounds are
            // reversed).
            const float poke = hangs ? p->SkyTopY - b.min().y : b.max().y - p->SkyBottomY;
            EXPECT_GE(poke, std::min(1.0f, h - 2) - 1e-3f);
            EXPECT_LE(poke, std::max(1.0f, h - 2) + 1e-3f);
        }
        EXPECT_EQ(birds, 0) << "no albatross in a snow sky";
    }
    EXPECT_GE(seen.size(), 2u) << "penguins came by in 20 s of snow";

    Constants::Instance().SetCurrentEnvironment(Constants::environments::normal);
    game.run(30);
    look();
    EXPECT_GT(birds, 0);
    std::vector<FlappyCloudPenguin*> now;
    w.findObjectsOfType(now);
    EXPECT_TRUE(now.empty()) << "the last penguins have scrolled away and none followed";
}

}  // namespace
}  // namespace zoomaloo
