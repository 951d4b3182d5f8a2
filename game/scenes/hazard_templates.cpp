// Templates of the run's hazards: the obstacles of each environment, the boss bee, the night
// meteor and the character's fireballs with their effects.
#include "game/scenes/hazard_templates.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pools/poolable_object.h"
#include "game/run/level_manager.h"
#include "game/scenes/animation_kit.h"
#include "game/world/enemies/boss_controller.h"
#include "game/world/enemies/meteor.h"
#include "game/world/obstacles/animated_obstacles.h"
#include "game/world/obstacles/bullet.h"
#include "game/world/obstacles/fireball.h"
#include "game/world/scenery/height_parallax.h"

namespace zoomaloo::scene {

namespace {

using Mode = engine::AnimatorCondition::Mode;

// Within the default layer the Hooflings draw at 20, so obstacles and the boss pass behind the
// character; a bullet takes this value plus one to stay in front of whatever fires it.
constexpr int kObstacleOrder = 12;  // above the platforms (5) and berries (10)
// Impacts and explosions draw at 30 and the fireballs one below at 29, so a burst covers the ball
// that caused it, and both stay in front of the Hoofling at 20.
constexpr int kEffectOrder = 30;

// A box that springs open near the player and bursts when burnt: "open", "idle", "canExplode".
std::shared_ptr<const engine::AnimatorController> openerController(const std::string& closed,
                                                                   const std::string& open) {
    // Takes the same three trigger names as bossController, because both animators are driven
    // through an AnimatedObstacles component. Renaming one here means renaming it there and in
    // whatever fires it.
    auto c = std::make_shared<engine::AnimatorController>();
    c->addTrigger("open");
    c->addTrigger("idle");
    c->addTrigger("canExplode");
    const int shut = c->addState("Closed", clip("Closed", {closed}, 1, true));
    const int sprung = c->addState("Open", clip("Open", {open}, 1, false));
    const int burst = c->addState("Explode", clip("Explode", explosionFrames(), 16, false));
    c->when(c->addTransition(shut, sprung), "open", Mode::If);
    c->when(c->addTransition(sprung, shut), "idle", Mode::If);
    // Leaving from any state lets a burn burst the box whether it is shut or already sprung. No
    // transition leads out of "Explode", so neither "open" nor "idle" brings the box back from it.
    c->when(c->addAnyStateTransition(burst), "canExplode", Mode::If);
    return c;
}

// The boss bee flaps, and flinches for a moment at each burn it survives.
std::shared_ptr<const engine::AnimatorController> bossController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->addTrigger("open");
    c->addTrigger("idle");
    c->addTrigger("canExplode");
    const int fly =
        c->addState("Fly", clip("Fly", {"enemies/boss_bee_1", "enemies/boss_bee_2"}, 16, true));
    const int hit = c->addState("Hit", clip("Hit", {"enemies/boss_bee_attack"}, 4, false));
    // For the boss the burn trigger leads to a flinch instead of a burst, so the same signal that
    // destroys an ordinary obstacle leaves the bee flying.
    c->when(c->addAnyStateTransition(hit), "canExplode", Mode::If);
    // The way back carries no trigger condition: time alone ends the flinch, so the code that
    // reports a burn has nothing to reset. The flinch clip is one frame at 4 per second, a quarter
    // of a second.
    auto& back = c->addTransition(hit, fly);
    back.hasExitTime = true;
    back.exitTime = 1;
    return c;
}

engine::GameObject& addBullet(engine::World& world, engine::GameObject& owner, engine::Vec3 at) {
    engine::GameObject& b = world.createObject("bullet", &owner);
    b.setTag("Obstacles");
    b.transform().setLocalPosition(at);
    auto& r = b.addComponent<engine::SpriteRenderer>();
    r.setSprite("enemies/bullet");
    r.setOrderInLayer(kObstacleOrder + 1);
    auto& box = b.addComponent<engine::BoxCollider2D>();
    // Inside the stinger's picture, drawn 1.6 x 0.8 units.
    box.setSize({1.2f, 0.45f});
    box.setIsTrigger(true);
    b.addComponent<Bullet>();
    b.setActive(false);
    return b;
}

// Every name is one that the fireball's mission table counts; art of a kind the table does not
// name takes the name of the kind it stands in for (a snowman is a column, a jack-o'-lantern a
// fire), with the type that goes with the name.
struct ObstacleKind {
    // May differ from `art` even for the same thing: "SPikeBall" goes with "SpikeBall", and
    // "EyeCandy" with "CandyEye". Keep the odd spellings, because the name is matched as text.
    const char* name;  // the object's name, as the fireball's mission table reads it
    const char* art;   // obstacles/<env>_<art>
    ObstacleTypes type;
    bool opens;   // canAnimateForPlayer, with the opener animator
    bool shoots;  // canShoot, with a bullet child
    float drift;  // haveOwnSpeed when above 0
    // The trigger box, fitted to the picture's opaque part as the art's scale draws it (about
    // 80 % of its width, a little inside its top) so that grazing an edge of the art does not
    // cost a heart; heights above the surface, all below the top of the shortest hop.
    float width;
    // `bottom` and `top` are edges, not a centre and a size; obstacleTemplate converts them. A
    // bottom well above 0, such as the Insect's 0.28, leaves a gap under the box.
    float bottom;
    float top;
    float centreX;  // of asymmetric art
};

using T = ObstacleTypes;
// clang-format off
constexpr ObstacleKind kNormal[9] = {
    {"Stones", "Stones", T::Stones, false, false, 0, 1.55f, 0.07f, 1.3f, -0.05f},
    {"Cactus", "Cactus", T::Cactus, false, false, 0, 0.94f, 0.05f, 1.42f, 0},
    {"Boxes", "Boxes", T::Boxes, false, false, 0, 1.25f, 0.06f, 1.41f, 0.04f},
    {"Insect", "Insect", T::Insect, false, false, 0, 1.46f, 0.48f, 1.7f, -0.05f},
    {"Worm", "Worm", T::Worm, false, false, 0.005f, 1.65f, 0.07f, 1.39f, -0.02f},
    {"Stone", "Stone", T::Stone, false, false, 0, 1.6f, 0.07f, 1.39f, 0.02f},
    {"SPikeBall", "SpikeBall", T::SpikeBall, false, false, 0, 1.23f, 0.06f, 1.41f, 0},
    {"Pillar", "Pillar", T::Pillar, false, false, 0, 0.85f, 0.05f, 1.42f, 0},
    {"Spider", "Spider", T::Spider, false, false, 0, 1.28f, 0.18f, 1.68f, 0},
};
constexpr ObstacleKind kNight[9] = {
    {"Stones", "Stones", T::Stones, false, false, 0, 1.5f, 0.07f, 1.3f, -0.05f},
    {"Gem", "Gem", T::Gem, false, false, 0, 0.88f, 0.07f, 1.39f, 0},
    {"Pillar", "Pillar", T::Pillar, false, false, 0, 0.83f, 0.05f, 1.38f, 0},
    {"Spider", "Spider", T::Spider, false, false, 0, 1.24f, 0.17f, 1.63f, 0},
    {"SPikeBall", "SpikeBall", T::SpikeBall, false, false, 0, 1.19f, 0.05f, 1.37f, 0},
    {"Insect", "Insect", T::Insect, false, false, 0, 1.37f, 0.45f, 1.65f, -0.05f},
    {"Boxes", "Boxes", T::Boxes, false, false, 0, 1.21f, 0.05f, 1.37f, 0.04f},
    {"Bonfire", "Bonfire", T::Bonfire, false, true, 0, 1.04f, 0.05f, 1.37f, 0},
    {"Stone", "Stone", T::Stone, false, false, 0, 1.55f, 0.06f, 1.34f, 0.02f},
};
constexpr ObstacleKind kSnow[9] = {
    {"Stones", "Stones", T::Stones, false, false, 0, 1.55f, 0.07f, 1.3f, -0.05f},
    {"Boxes", "Boxes", T::Boxes, false, false, 0, 1.25f, 0.06f, 1.41f, 0.04f},
    {"Pillar", "Pillar", T::Pillar, false, false, 0, 0.85f, 0.05f, 1.42f, 0},
    {"SPikeBall", "SpikeBall", T::SpikeBall, false, false, 0, 1.23f, 0.06f, 1.41f, 0},
    {"Stone", "Stone", T::Stone, false, false, 0, 1.6f, 0.07f, 1.39f, 0.02f},
    {"Gem", "Gem", T::Gem, false, false, 0, 0.9f, 0.08f, 1.42f, 0},
    {"Pillar", "Snowman", T::Pillar, false, false, 0, 1.16f, 0.05f, 1.42f, 0},  // a second column
    {"Gem", "Icicle", T::Gem, false, false, 0, 1.19f, 0.07f, 1.42f, 0},  // ice crystals
    {"Bonfire", "Bonfire", T::Bonfire, false, true, 0, 1.07f, 0.06f, 1.41f, 0},
};
constexpr ObstacleKind kHalloween[9] = {
    {"RIP", "RIP", T::RIP, false, false, 0, 1.27f, 0.05f, 1.38f, 0},
    {"Casper", "Casper", T::Casper, false, true, 0, 1.2f, 0.09f, 1.38f, 0},
    {"ScareBox", "ScareBox", T::ScareBox, true, false, 0, 1.63f, 0.11f, 1.3f, 0},
    {"Hand", "Hand", T::Hand, false, false, 0, 1.04f, 0.05f, 1.38f, 0},
    {"EyeCandy", "CandyEye", T::CandyEye, false, false, 0, 1.09f, 0.06f, 1.37f, 0},
    {"Spider", "Spider", T::Spider, false, false, 0, 1.24f, 0.17f, 1.63f, 0},
    {"Bonfire", "Pumpkin", T::Bonfire, false, false, 0, 1.27f, 0.12f, 1.37f, 0},  // a lit lantern
    {"Worm", "Worm", T::Worm, false, false, 0.005f, 1.6f, 0.06f, 1.34f, -0.02f},
    {"SPikeBall", "SpikeBall", T::SpikeBall, false, false, 0, 1.19f, 0.05f, 1.37f, 0},
};
constexpr ObstacleKind kChristmas[9] = {
    {"Boxes", "Boxes", T::Boxes, false, false, 0, 1.25f, 0.06f, 1.41f, 0.04f},
    {"ScareBox", "ScareBox", T::ScareBox, true, false, 0, 1.5f, 0.11f, 1.37f, 0},
    {"Pillar", "Pillar", T::Pillar, false, false, 0, 0.6f, 0.08f, 1.42f, 0.21f},
    {"Pillar", "Snowman", T::Pillar, false, false, 0, 1.16f, 0.05f, 1.42f, 0},
    {"Gem", "Gem", T::Gem, false, false, 0, 1.07f, 0.13f, 1.47f, 0},
    {"SPikeBall", "SpikeBall", T::SpikeBall, false, false, 0, 1.44f, 0.14f, 1.41f, -0.02f},
    {"Stones", "Stones", T::Stones, false, false, 0, 1.53f, 0.15f, 1.32f, -0.02f},
    {"Bonfire", "Bonfire", T::Bonfire, false, true, 0, 1.25f, 0.14f, 1.47f, 0.01f},
    {"Boxes", "Gingerbread", T::Boxes, false, false, 0, 0.9f, 0.05f, 1.42f, 0},  // from the tin
};
// clang-format on

const ObstacleKind* kindsOf(const std::string& env) {
    // The result is a bare pointer to the first row, so the length is lost: each table must keep
    // exactly nine rows for the loop in makeObstacleTemplates.
    if (env == "night") return kNight;
    if (env == "snow") return kSnow;
    if (env == "halloween") return kHalloween;
    if (env == "christmas") return kChristmas;
    return kNormal;
}

const engine::GameObject& obstacleTemplate(engine::World& world, const std::string& env,
                                           const ObstacleKind& k) {
    engine::GameObject& t = world.createTemplate(k.name);
    t.setTag("Obstacles");
    const std::string sprite = "obstacles/" + env + "_" + k.art;
    auto& r = t.addComponent<engine::SpriteRenderer>();
    r.setSprite(sprite);
    r.setOrderInLayer(kObstacleOrder);
    // The art stands on its pivot near the bottom edge.
    auto& box = t.addComponent<engine::BoxCollider2D>();
    box.setSize({k.width, k.top - k.bottom});
    box.setOffset({k.centreX, (k.bottom + k.top) * 0.5f});
    box.setIsTrigger(true);
    auto& obstacle = t.addComponent<AnimatedObstacles>();
    obstacle.obstacleType = k.type;
    obstacle.boxCollider = &box;
    obstacle.canAnimateForPlayer = k.opens;
    if (k.opens) {
        obstacle.animController = &t.addComponent<engine::Animator>(
            openerController(sprite, "obstacles/" + env + "_" + k.art + "_open"));
    }
    if (k.shoots) {
        obstacle.canShoot = true;
        obstacle.bullet = &addBullet(world, t, {-0.6f, 0.85f, 0});
    }
    obstacle.haveOwnSpeed = k.drift > 0;
    obstacle.speed = k.drift;
    t.setActive(false);
    return t;
}

// An effect that shows once where it is put and hides itself after `lifeTime`.
const engine::GameObject& effectTemplate(engine::World& world, const std::string& name,
                                         std::vector<std::string> frames, float fps, float lifeTime,
                                         float scale) {
    engine::GameObject& t = world.createTemplate(name);
    t.transform().setLocalScale({scale, scale, 1});
    auto& r = t.addComponent<engine::SpriteRenderer>();
    // `frames` must hold at least one picture. This read has to come before the list is moved into
    // the clip below.
    r.setSprite(frames.front());
    r.setOrderInLayer(kEffectOrder);
    // A single picture needs no animator, so `fps` has no effect then; the impact passes 1 merely
    // to fill the parameter.
    if (frames.size() > 1) {
        auto c = std::make_shared<engine::AnimatorController>();
        c->addState(name, clip(name, std::move(frames), fps, false));
        t.addComponent<engine::Animator>(std::move(c));
    }
    // The lifetime is set apart from the clip's length and must be matched by hand: the
    // explosion's 0.25 s at 16 frames per second leaves time for four frames.
    t.addComponent<framework::PoolableObject>().LifeTime = lifeTime;
    return t;
}

}  // namespace

std::vector<const engine::GameObject*> makeObstacleTemplates(engine::World& world,
                                                             const std::string& env) {
    const ObstacleKind* kinds = kindsOf(env);
    // Comparing the table pointer catches unknown names as well as "normal". An environment called
    // "desert" gets the normal table, and this makes its art "obstacles/normal_Stones" instead of
    // a path starting with "obstacles/desert_".
    const std::string art = kinds == kNormal ? "normal" : env;
    std::vector<const engine::GameObject*> out;
    out.reserve(9);
    for (int i = 0; i < 9; ++i)
        out.push_back(&obstacleTemplate(world, art, kinds[i]));
    return out;
}

engine::GameObject& makeBossBee(engine::World& world, LevelManager& level) {
    engine::GameObject& t = world.createTemplate("BossBee");
    // The wander box (local x 0..5, y 0..15) in the right half of the view, from the ground up.
    t.transform().setPosition({9.0f, -4.0f, 0});
    auto& boss = t.addComponent<BossController>();

    engine::GameObject& attack = world.createObject("BossBeeAttack", &t);
    attack.setTag("Obstacles");
    auto& r = attack.addComponent<engine::SpriteRenderer>();
    r.setSprite("enemies/boss_bee_1");
    r.setOrderInLayer(kObstacleOrder);
    auto& box = attack.addComponent<engine::BoxCollider2D>();
    // The body and head of the picture (2.88 x 2.4 units), not its wing tips.
    box.setSize({2.2f, 1.6f});
    box.setOffset({0.05f, -0.05f});
    box.setIsTrigger(true);
    auto& obstacle = attack.addComponent<AnimatedObstacles>();
    obstacle.obstacleType = ObstacleTypes::Boss;
    obstacle.boxCollider = &box;
    obstacle.animController = &attack.addComponent<engine::Animator>(bossController());
    obstacle.bullet = &addBullet(world, attack, {-1.5f, -0.25f, 0});
    boss.BossAttack = &attack;
    t.setActive(false);

    engine::GameObject& copy = world.instantiate(t);
    level.BossBee = &copy;
    level.BossBeeObject = copy.find("BossBeeAttack");
    return copy;
}

engine::GameObject& makeMeteor(engine::World& world) {
    // The meteor is scenery of the night sky, not a hazard: its fall (from y 11 down to 2, in
    // its own units) is mapped by its holder into the upper sky, drawn smaller than the play's
    // figures, between the far clouds and the mountains, and it keeps its place in the sky
    // through a flight as the moon does.
    engine::GameObject& sky = world.createObject("MeteorSky");
    sky.transform().setPosition(kMeteorSkyOrigin);
    sky.transform().setLocalScale({kMeteorSkyScale, kMeteorSkyScale, 1});
    sky.addComponent<HeightParallax>().VerticalFactor = 1.0f;

    engine::GameObject& t = world.createTemplate("Meteor");
    t.addComponent<Meteor>();
    // The rock a little nearer than its object, so the tail the object draws stays behind it.
    engine::GameObject& rock = world.createObject("Rock", &t);
    rock.transform().setLocalPosition({0, 0, -0.05f});
    auto& r = rock.addComponent<engine::SpriteRenderer>();
    r.setSprite("enemies/meteor");
    r.setSortingLayer("Background");
    r.setOrderInLayer(0);
    r.setColor(engine::Color{1, 1, 1, 0.75f});
    t.setActive(false);
    return world.instantiate(t, &sky);
}

std::vector<const engine::GameObject*> makeFireballTemplates(engine::World& world) {
    const engine::GameObject& impact =
        effectTemplate(world, "FireballImpact", {"effects/impact"}, 1, 0.15f, 1);
    const engine::GameObject& explosion =
        effectTemplate(world, "FireballExplosion", explosionFrames(), 16, 0.25f, 1);
    static constexpr const char* kNames[5] = {"fireBall", "fireBall1", "fireBall2", "fireBall3",
                                              "fireBall4"};
    // A fan of shots from the Hoofling's mouth (about 0.85 ahead of its feet' middle and 1.2 up);
    // several fired together leave one above another.
    static constexpr float kMouthX = 1.3f;
    static constexpr float kHeights[5] = {1.2f, 1.75f, 0.65f, 2.3f, 0.1f};
    const auto flame =
        loopController("Flame",
                       {"effects/fireball_1", "effects/fireball_2", "effects/fireball_3",
                        "effects/fireball_4", "effects/fireball_5"},
                       15);
    std::vector<const engine::GameObject*> out;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& t = world.createTemplate(kNames[i]);
        t.setTag("Fireball");
        t.transform().setLocalPosition({kMouthX, kHeights[i], 0});
        auto& body = t.addComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
        (void)body;
        auto& c = t.addComponent<engine::CircleCollider2D>();
        c.setRadius(0.3f);
        c.setIsTrigger(true);
        auto& r = t.addComponent<engine::SpriteRenderer>();
        r.setSprite("effects/fireball_1");
        r.setOrderInLayer(kEffectOrder - 1);
        t.addComponent<engine::Animator>(flame);
        auto& f = t.addComponent<Fireball>();
        f.impactPrefab = &impact;
        f.explosionPrefab = &explosion;
        f.renderer = &r;
        // Made with the character, so that no burn has to make one during the run.
        for (const engine::GameObject* effect : {&impact, &explosion}) {
            for (std::size_t k = 0; k < Fireball::kEffectCopies; ++k)
                world.instantiate(*effect, &t).setActive(false);
        }
        t.setActive(false);
        out.push_back(&t);
    }
    return out;
}

}  // namespace zoomaloo::scene
