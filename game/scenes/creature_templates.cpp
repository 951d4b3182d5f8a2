// Templates of the creatures and physics toys: the dragon and the albatross to ride, the sky's
// albatrosses and cloud penguins, the water shark and surface, the rope, and their effects.
#include "game/scenes/creature_templates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pools/object_pooler.h"
#include "framework/pools/poolable_object.h"
#include "game/scenes/animation_kit.h"
#include "game/world/distance_spawner.h"
#include "game/world/enemies/albatross.h"
#include "game/world/enemies/creatures_by_environment.h"
#include "game/world/enemies/dragon.h"
#include "game/world/enemies/flappy_cloud_penguin.h"
#include "game/world/enemies/watershark.h"
#include "game/world/moving_object.h"
#include "game/world/physics_toys/rope.h"
#include "game/world/physics_toys/rope_cutter.h"
#include "game/world/physics_toys/water_speed.h"
#include "game/world/physics_toys/water_surface_flow.h"

namespace zoomaloo::scene {

namespace {

using Mode = engine::AnimatorCondition::Mode;

constexpr int kRiderOrder = 20;   // with the Hoofling
constexpr int kEffectOrder = 30;  // above everything in play
constexpr int kSharkOrder = 14;   // above platforms and obstacles, below the water's face
constexpr int kWaterOrder = 16;
constexpr int kRopeOrder = 13;
// The sky creatures are drawn with the backdrop's hills (order 5) but nearer (z 0 against the
// backdrop's 5): in front of sky, mountains and hills, behind the trees and everything in play.
constexpr int kSkyCreatureOrder = 5;

engine::SpriteRenderer& addSprite(engine::GameObject& o, const char* sprite, int order,
                                  const char* sortingLayer = "Default") {
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.setSprite(sprite);
    r.setSortingLayer(sortingLayer);
    r.setOrderInLayer(order);
    return r;
}

// The inactive copy a creature shows (found by the template's name).
void carryEffect(engine::World& world, engine::GameObject& owner, const engine::GameObject& fx) {
    engine::GameObject& copy = world.instantiate(fx, &owner);
    copy.setName(fx.name());
    copy.setActive(false);
}

// Glides on slow wing beats; a flap (the one-frame "Jumping") plays one fast beat.
std::shared_ptr<const engine::AnimatorController> dragonAnimator() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->addBool("Grounded");
    c->addBool("Jumping");
    const int glide =
        c->addState("Glide", clip("Glide", {"enemies/dragon_1", "enemies/dragon_2"}, 5, true));
    const int flap = c->addState(
        "Flap",
        clip("Flap", {"enemies/dragon_2", "enemies/dragon_1", "enemies/dragon_2"}, 14, false));
    c->when(c->addTransition(glide, flap), "Jumping", Mode::If);
    auto& back = c->addTransition(flap, glide);
    back.hasExitTime = true;
    back.exitTime = 1;
    return c;
}

// An ember between flaps, a burst of fire on each.
std::shared_ptr<const engine::AnimatorController> flameAnimator() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->addBool("Jumping");
    const int ember = c->addState("Ember", clip("Ember", {"enemies/dragon_flame_small"}, 1, true));
    const int breath =
        c->addState("Breath", clip("Breath",
                                   {"enemies/dragon_flame", "enemies/dragon_flame_2",
                                    "enemies/dragon_flame", "enemies/dragon_flame_2"},
                                   12, false));
    c->when(c->addAnyStateTransition(breath), "Jumping", Mode::If);
    auto& back = c->addTransition(breath, ember);
    back.hasExitTime = true;
    back.exitTime = 1;
    return c;
}

}  // namespace

engine::GameObject& makeCreatureExplosionTemplate(engine::World& world, const char* name,
                                                  const char* flag) {
    engine::GameObject& t = world.createTemplate(name);
    t.transform().setLocalScale({1.3f, 1.3f, 1});
    addSprite(t, "effects/explosion_1", kEffectOrder);
    auto c = std::make_shared<engine::AnimatorController>();
    c->addBool(flag);
    // Waiting shows the burst's first frame: the flag is set in the frame it is shown.
    const int wait = c->addState("Wait", clip("Wait", {"effects/explosion_1"}, 1, true));
    const int burst = c->addState("Burst", clip("Burst", explosionFrames(), 14, false));
    c->when(c->addTransition(wait, burst), flag, Mode::If);
    t.addComponent<engine::Animator>(std::move(c));
    t.addComponent<framework::PoolableObject>().LifeTime = 0.35f;
    return t;
}

engine::GameObject& makeDragonTemplate(engine::World& world, int playerLayer) {
    engine::GameObject& boom = makeCreatureExplosionTemplate(world, "DragonExplosion", "Grounded");
    engine::GameObject& t = world.createTemplate("Dragon");
    t.setTag("Player");
    t.setLayer(playerLayer);
    auto& body = t.addComponent<engine::Rigidbody2D>();
    body.setGravityScale(2);
    body.setFreezeRotation(true);
    auto& collider = t.addComponent<engine::CapsuleCollider2D>();
    collider.setDirection(engine::CapsuleDirection2D::Horizontal);
    collider.setSize({1.6f, 0.9f});
    collider.setOffset({0, -0.15f});
    collider.setFriction(0);
    auto& r = addSprite(t, "enemies/dragon_1", kRiderOrder);
    t.addComponent<engine::Animator>(dragonAnimator());

    // The mouth is at the snout's tip, right of the head.
    engine::GameObject& flame = world.createObject("Flame", &t);
    flame.transform().setLocalPosition({0.96f, -0.02f, 0});
    addSprite(flame, "enemies/dragon_flame_small", kRiderOrder + 1);
    flame.addComponent<engine::Animator>(flameAnimator());
    carryEffect(world, t, boom);

    auto& dragon = t.addComponent<Dragon>();
    dragon.Flame = &flame;
    dragon.Explosion = &boom;
    dragon._renderer = &r;
    return t;
}

engine::GameObject& makeAlbatrossRiderTemplate(engine::World& world, int playerLayer) {
    engine::GameObject& t = world.createTemplate("AlbatrossRider");
    t.setTag("Player");
    t.setLayer(playerLayer);
    // Dynamic (so it meets static triggers such as the shark's) but weightless: the controller
    // places it every frame.
    auto& body = t.addComponent<engine::Rigidbody2D>();
    body.setGravityScale(0);
    body.setFreezeRotation(true);
    auto& collider = t.addComponent<engine::CapsuleCollider2D>();
    collider.setDirection(engine::CapsuleDirection2D::Horizontal);
    collider.setSize({1.8f, 0.6f});
    collider.setFriction(0);
    engine::GameObject& look = world.createObject("Body", &t);
    addSprite(look, "enemies/albatross_1", kRiderOrder);
    look.addComponent<engine::Animator>(
        loopController("Fly", {"enemies/albatross_1", "enemies/albatross_2"}, 6));
    t.addComponent<AlbatrossController>().AlbatrossBody = &look;
    return t;
}

engine::GameObject& makeAlbatrossTemplate(engine::World& world) {
    engine::GameObject& t = world.createTemplate("Albatross");
    t.transform().setLocalScale({0.55f, 0.55f, 1});
    addSprite(t, "enemies/albatross_1", kSkyCreatureOrder, "Background");
    t.addComponent<engine::Animator>(
        loopController("Fly", {"enemies/albatross_1", "enemies/albatross_2"}, 5));
    auto& pool = t.addComponent<framework::PoolableObject>();
    pool.BoundsBasedOn = framework::ObjectBounds::BoundsSource::Fixed;
    pool.FixedSize = {1.2f, 0.8f, 0};
    // Far away: it drifts back across the view at half the world's speed.
    t.addComponent<MovingObject>().Speed = 5;
    t.addComponent<OutOfBoundsRecycle>();
    auto& bird = t.addComponent<AlbatrossNPC>();
    bird.Amplitude = 0.6f;
    bird.Frequency = 1.6f;
    return t;
}

engine::GameObject& makeCloudPenguinTemplate(engine::World& world, float skyBottomY,
                                             float skyTopY) {
    engine::GameObject& t = world.createTemplate("CloudPenguin");
    auto& r = addSprite(t, "enemies/cloud_tower_penguin_1", kSkyCreatureOrder, "Background");
    t.addComponent<engine::Animator>(
        loopController("Wave",
                       {"enemies/cloud_tower_penguin_1", "enemies/cloud_tower_penguin_1",
                        "enemies/cloud_tower_penguin_2", "enemies/cloud_tower_penguin_1"},
                       3));
    auto& pool = t.addComponent<framework::PoolableObject>();
    pool.BoundsBasedOn = framework::ObjectBounds::BoundsSource::Fixed;
    pool.FixedSize = {1.8f, 4.8f, 0};
    t.addComponent<MovingObject>().Speed = 6;
    t.addComponent<OutOfBoundsRecycle>();
    auto& penguin = t.addComponent<FlappyCloudPenguin>();
    penguin.SkyBottomY = skyBottomY;
    penguin.SkyTopY = skyTopY;
    penguin._renderer = &r;
    return t;
}

engine::GameObject& makeWatersharkTemplate(engine::World& world) {
    engine::GameObject& boom = makeCreatureExplosionTemplate(world, "SharkExplosion", "Explode");
    engine::GameObject& t = world.createTemplate("Watershark");
    addSprite(t, "enemies/shark", kSharkOrder);
    t.addComponent<engine::Animator>(
        loopController("Swim", {"enemies/shark", "enemies/shark_2"}, 4));
    // The body above the water line (the art's lowest fifth is its own splash).
    auto& box = t.addComponent<engine::BoxCollider2D>();
    box.setSize({1.9f, 0.6f});
    box.setOffset({0.1f, 0.05f});
    box.setIsTrigger(true);
    carryEffect(world, t, boom);
    t.addComponent<Watershark>().Explosion = &boom;
    return t;
}

engine::GameObject& makeWaterSurfaceTemplate(engine::World& world, float width) {
    engine::GameObject& t = world.createTemplate("WaterSurface");
    auto& speed = t.addComponent<WaterSpeed>();
    speed.MinimumWaterSpeed = 0.3f;
    speed.MaximumWaterSpeed = 1.2f;
    // The water art (2 units tall, pivot at its bottom) has its wave crest 0.4 below its top.
    engine::GameObject& face = world.createObject("Surface", &t);
    face.transform().setLocalPosition({width / 2, -1.6f, 0});
    auto& r = addSprite(face, "backgrounds/water", kWaterOrder);
    r.setDrawMode(engine::SpriteRenderer::DrawMode::TiledHorizontal);
    r.setTiledWidth(width);
    engine::GameObject& ripples = world.createObject("Ripples", &t);
    auto& flow = ripples.addComponent<WaterSurfaceFlow>();
    flow.water = &speed;
    flow.Width = width;
    const int count = std::max(2, static_cast<int>(width / 1.6f));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& ripple = world.createObject("Ripple", &ripples);
        const float x = (static_cast<float>(i) + 0.5f) * width / static_cast<float>(count);
        ripple.transform().setLocalPosition({x, -0.45f - 0.35f * static_cast<float>(i % 3), 0});
        addSprite(ripple, "effects/water_ripple", kWaterOrder + 1);
    }
    return t;
}

engine::GameObject& makeRopeLinkTemplate(engine::World& world) {
    engine::GameObject& t = world.createTemplate("Link");
    t.setTag("Link");
    // The step from one link to the next: a little less than a link's length, so they overlap.
    t.transform().setLocalPosition({0, -0.5f, 0});
    addSprite(t, "effects/rope_link", kRopeOrder);
    t.addComponent<engine::Rigidbody2D>().setAngularDrag(2);
    // A trigger: links hang through each other and the player; the cutter's ray still sees it.
    auto& box = t.addComponent<engine::BoxCollider2D>();
    box.setSize({0.3f, 0.56f});
    box.setIsTrigger(true);
    t.addComponent<engine::HingeJoint2D>().setAnchor({0, 0.25f});
    return t;
}

engine::GameObject& makeRopeTemplate(engine::World& world, int links) {
    const engine::GameObject& link = makeRopeLinkTemplate(world);
    engine::GameObject& t = world.createTemplate("Rope");
    engine::GameObject& hook = world.createObject("Hook", &t);
    auto& hookBody = hook.addComponent<engine::Rigidbody2D>(engine::BodyType2D::Static);
    engine::GameObject& hookLook = world.createObject("Look", &hook);
    // The hook's bend ends at the rope's top.
    hookLook.transform().setLocalPosition({-0.04f, 0, 0});
    addSprite(hookLook, "effects/rope_hook", kRopeOrder + 1);

    engine::GameObject& end = world.createObject("Weight", &t);
    auto& weight = end.addComponent<Weight>();
    const float step = -link.transform().localPosition().y;
    end.transform().setLocalPosition(
        {0, -(step * static_cast<float>(links) + weight.DistanceFromChainEnd), 0});
    addSprite(end, "effects/weight", kRopeOrder + 1);
    end.addComponent<engine::Rigidbody2D>().setMass(2);
    auto& round = end.addComponent<engine::CircleCollider2D>();
    round.setRadius(0.45f);
    round.setOffset({0, -0.08f});

    auto& rope = t.addComponent<Rope>();
    rope.Hook = &hookBody;
    rope.LinkPrefab = &link;
    rope.weight = &weight;
    rope.Links = links;
    t.addComponent<RopeCutter>();
    return t;
}

SkyCreatureSpawners makeSkyCreatureSpawners(engine::World& world, float spawnX, float skyBottomY,
                                            float skyTopY) {
    using E = Constants::environments;
    const auto make = [&](const char* name, engine::Vec3 at, const engine::GameObject& creature,
                          int copies, unsigned environments, float minGap, float maxGap) {
        // The spawner scales what it places: keep the template's own scale.
        const engine::Vec3 scale = creature.transform().localScale();
        engine::GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        auto& pool = o.addComponent<framework::MultipleObjectPooler>();
        pool.Pool.push_back({&creature, copies, false, true});
        o.addComponent<CreaturesByEnvironment>().environmentsOfEntry = {environments};
        auto& spawner = o.addComponent<DistanceSpawner>();
        // Scenery: it also drifts behind the menu and the end of a run.
        spawner.OnlySpawnWhileGameInProgress = false;
        spawner.GapOrigin = DistanceSpawner::GapOrigins::Spawner;
        spawner.MinimumGap = {minGap, 0, 0};
        spawner.MaximumGap = {maxGap, 0, 0};
        spawner.SpawnRotatedToDirection = false;
        spawner.MinimumSize = spawner.MaximumSize = scale;
        // Nothing in the scene's first frames: the sky fills in as the menu starts, and the
        // scene's start-up draws from the shared random source stay what they were.
        spawner.InitialDelay = 1.5f;
        pool.fill();
        return &spawner;
    };
    SkyCreatureSpawners out;
    // Heights step 0, 3.14 and 7.4 above the spawner: low over the hills, mid sky, high sky.
    out.albatrosses = make(
        "SkyAlbatrossSpawner", {spawnX, skyBottomY, 0}, makeAlbatrossTemplate(world), 4,
        CreaturesByEnvironment::bitOf(E::normal) | CreaturesByEnvironment::bitOf(E::night), 6, 14);
    // The band's middle decides: steps below it stand on the bottom, steps above it hang.
    out.penguins =
        make("SkyPenguinSpawner", {spawnX, skyBottomY + 0.5f, 0},
             makeCloudPenguinTemplate(world, skyBottomY, skyTopY), 4,
             CreaturesByEnvironment::bitOf(E::snow) | CreaturesByEnvironment::bitOf(E::christmas),
             7, 15);
    return out;
}

}  // namespace zoomaloo::scene
