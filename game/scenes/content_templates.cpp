// Templates of the content platforms carry: berry patterns, power-ups, checkpoints with their
// fans, portals, the word-hunt letter, coin and speed bonus, and the content chooser wiring.
#include "game/scenes/content_templates.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/world_text.h"
#include "framework/pools/poolable_object.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/hazard_templates.h"
#include "game/wordhunt/word_hunt_details.h"
#include "game/world/collectibles/coin.h"
#include "game/world/collectibles/coin_magnet_movement.h"
#include "game/world/collectibles/letter_to_spawn.h"
#include "game/world/collectibles/move_berries_up_and_down.h"
#include "game/world/collectibles/speed_bonus.h"
#include "game/world/content/cheering_fan.h"
#include "game/world/content/spawn_random_objects.h"
#include "game/world/moving_object.h"
#include "game/world/obstacles/animated_obstacles.h"

namespace zoomaloo::scene {

namespace {

constexpr int kPickupOrder = 12;  // in front of platforms (5) and obstacles
// The spider's thread ends 1.98 above its feet, over its middle; the twig it hangs from stands
// this far to its left, clear of its legs, and its arm's tip (its picture's far corner) meets
// the thread's top.
constexpr float kTwigReach = 1.05f;

// A hanging spider needs something to hang from, also on a floating platform with only sky
// above it: a twig standing beside it on the platform, behind it.
void addSpiderTwig(engine::World& world, engine::GameObject& spider) {
    // A spider that already has its twig is left alone, so a repeated call does not add a second
    // one.
    if (spider.find("Twig")) return;
    auto* body = spider.getComponent<engine::SpriteRenderer>();
    // As a child of the spider the twig is hidden, shown, moved and copied together with it.
    engine::GameObject& twig = world.createObject("Twig", &spider);
    twig.transform().setLocalPosition({-kTwigReach, 0, 0.01f});
    auto& r = twig.addComponent<engine::SpriteRenderer>();
    r.setSprite("effects/spider_twig");
    // One order below the spider's own picture, so the twig is drawn behind it. A spider with no
    // renderer on its root gets 11, just behind the pickups.
    r.setOrderInLayer(body ? body->orderInLayer() - 1 : kPickupOrder - 1);
}

// Adds a child with a picture and returns the renderer, through which callers tint it or reach the
// child to add more components.
engine::SpriteRenderer& addSprite(engine::World& world, engine::GameObject& parent,
                                  const char* name, const std::string& sprite, float x, float y,
                                  int order = kPickupOrder) {
    engine::GameObject& o = world.createObject(name, &parent);
    o.transform().setLocalPosition({x, y, 0});
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.setSprite(sprite);
    r.setOrderInLayer(order);
    return r;
}

// The offset lifts the circle to the picture while the root stays on the surface. A letter, with
// radius 0.62 at height 1.1, is touched from 0.48 to 1.72 above the ground.
void addTriggerCircle(engine::GameObject& o, float radius, float offsetY) {
    auto& c = o.addComponent<engine::CircleCollider2D>();
    c.setRadius(radius);
    c.setOffset({0, offsetY});
    c.setIsTrigger(true);
}

// Pick-ups are drawn 1.2 units across (a berry 1.12); their triggers reach round the whole
// picture, so a touch that looks like one counts.
constexpr float kPickupRadius = 0.62f;
// Twice this is 1.16, a little more than the spacing of berries in a row, so neighbouring triggers
// overlap slightly and leave no gap to slip through.
constexpr float kBerryRadius = 0.58f;
// Berries stand this far apart in a pattern: side by side, not overlapping.
constexpr float kBerrySpacing = 1.1f;

// A bobbing, blinking pickup: the root bobs from the surface up by 1, its first child is the
// picture that blinks.
engine::GameObject& bobbingPickup(engine::World& world, const std::string& name,
                                  const std::string& tag, const std::string& sprite, float iconY) {
    // The icon is added before anything else because the first child is the one that blinks;
    // callers may add further children only after this. The component that moves or collects the
    // pickup is also left to the caller.
    engine::GameObject& t = world.createTemplate(name);
    t.setTag(tag);
    addSprite(world, t, "Icon", sprite, 0, iconY);
    addTriggerCircle(t, kPickupRadius, iconY);
    return t;
}

// An empty root for the berries. The name has to contain "Berries", as the content chooser's lists
// promise.
engine::GameObject& pattern(engine::World& world, const std::string& name) {
    return world.createTemplate(name);
}

// The count is rounded down so the row does not outgrow the surface: a width of 8 gives 7.27, so 7
// berries. Very narrow surfaces still get 2.
int berriesFor(float width) {
    return std::max(2, static_cast<int>(width / kBerrySpacing));
}

}  // namespace

// The letter's text is what the player's side compares, drawn in the world over the plain tile
// (any letter of the word list, not only A to Z), outlined to read over every backdrop.
engine::GameObject& makeLetterTemplate(engine::World& world) {
    engine::GameObject& t = bobbingPickup(world, "Letter", "Letter", "pickups/letter_tile", 1.1f);
    // Made after the icon, so the tile remains the first child, and set at the same height so the
    // letter lies on the tile's middle.
    engine::GameObject& label = world.createObject("LetterText", &t);
    label.transform().setLocalPosition({0, 1.1f, 0});
    auto& text = label.addComponent<engine::WorldText>();
    text.fontSize = 0.95f;
    text.color = engine::Color::white();
    text.outlineWidth = 0.085f;
    t.addComponent<LetterToSpawn>().letterToSpwan = &text;
    return t;
}

// Two states with a single transition from idle to burst on the trigger. There is no way back, so
// a berry that has burst stays in that state until its animator is reset. The controller is handed
// out as const and can be shared by many berries.
std::shared_ptr<const engine::AnimatorController> makeBerryAnimator() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->addTrigger("explosion");
    engine::AnimationClip idle;
    idle.name = "Berry";
    idle.frames = {"pickups/berry"};
    idle.frameRate = 1;
    const int idleState = c->addState("Idle", idle);
    engine::AnimationClip burst;
    burst.name = "BerryBurst";
    burst.frames = {"effects/berry_pop_1", "effects/berry_pop_2", "effects/berry_pop_3"};
    burst.frameRate = 18;
    // The burst must play once; looped, it would pass its end event again and again.
    burst.loop = false;
    engine::AnimationEvent hideAtEnd;
    // Read after the frames and the rate are set, since the length follows from them: 3 frames at
    // 18 a second are about 0.17 seconds. The event has to be in the clip before the clip goes to
    // addState.
    hideAtEnd.time = burst.length();
    hideAtEnd.function = "DisableParent";
    burst.events.push_back(hideAtEnd);
    const int burstState = c->addState("Burst", burst);
    c->when(c->addTransition(idleState, burstState), "explosion",
            engine::AnimatorCondition::Mode::If);
    return c;
}

// The root carries the tag, the trigger and the pull of the magnet, while the child carries the
// picture, its animation and the bobbing. Keeping them on two transforms lets a berry be pulled
// and bob at once.
engine::GameObject& makeBerry(engine::World& world, engine::GameObject& parent,
                              const std::shared_ptr<const engine::AnimatorController>& animator,
                              float x, float y, float delay) {
    engine::GameObject& berry = world.createObject("Berry", &parent);
    berry.setTag("Collectable");
    berry.transform().setLocalPosition({x, y, 0});
    addTriggerCircle(berry, kBerryRadius, 0);
    berry.addComponent<CoinMagnetMovement>();
    engine::SpriteRenderer& sprite = addSprite(world, berry, "Sprite", "pickups/berry", 0, 0);
    sprite.gameObject().addComponent<engine::Animator>(animator);
    sprite.gameObject().addComponent<MoveBerriesUpAndDown>()._delay = delay;
    return berry;
}

// Makes the three patterns in the order row, arc, steps, all with the same count and spacing and
// one shared animator.
std::vector<const engine::GameObject*> makeBerryPatternTemplates(engine::World& world,
                                                                 float width) {
    const auto animator = makeBerryAnimator();
    const int n = berriesFor(width);
    // The second value matters only where the minimum of 2 berries was forced: a width of 2 gives
    // a spacing of 1.0. For a width of 8 the 7 berries keep their 1.1.
    const float spacing = std::min(kBerrySpacing, width / static_cast<float>(n));
    const auto xAt = [&](int i) {
        // Centres the berries on the platform's middle: with 7 of them at 1.1 apart, the first is
        // at -3.3, the fourth at 0 and the last at 3.3.
        return (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * spacing;
    };
    std::vector<const engine::GameObject*> out;

    engine::GameObject& row = pattern(world, "Berries_Row");
    // Each berry starts its bob 0.08 after the one to its left, so a wave runs along the row.
    for (int i = 0; i < n; ++i)
        makeBerry(world, row, animator, xAt(i), 1.0f, 0.08f * static_cast<float>(i));
    out.push_back(&row);

    // A jump's curve: highest in the middle.
    engine::GameObject& arc = pattern(world, "Berries_Arc");
    for (int i = 0; i < n; ++i) {
        // Runs from 0 at the first berry to 1 at the last; the test keeps a single berry from
        // dividing by zero. With 7 berries the ends are 1.2 high, the second is 2.3 and the middle
        // one 3.4.
        const float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.5f;
        makeBerry(world, arc, animator, xAt(i), 1.2f + 2.2f * std::sin(u * 3.14159265f),
                  0.08f * static_cast<float>(i));
    }
    out.push_back(&arc);

    engine::GameObject& steps = pattern(world, "Berries_Steps");
    // Each berry is 0.6 higher than the last, so 7 of them climb from 1.0 to 4.6; a wider platform
    // gives a higher stair. With no delay they all bob together.
    for (int i = 0; i < n; ++i)
        makeBerry(world, steps, animator, xAt(i), 1.0f + 0.6f * static_cast<float>(i), 0);
    out.push_back(&steps);
    return out;
}

// The width shapes only the berry patterns; everything else has a fixed size. The templates belong
// to the world, and the returned struct merely points to them.
ContentTemplates makeContentTemplates(engine::World& world, float width, bool withObstacles) {
    ContentTemplates c;
    c.berryPatterns = makeBerryPatternTemplates(world, width);

    static constexpr const char* kPowerups[][2] = {
        {"Fly", "pickups/powerup_fly"},
        {"Magnet", "pickups/powerup_magnet"},
        {"Shield", "pickups/powerup_shield"},
    };
    // The first string serves as both name and tag. The order of the table is the order of the
    // list, which is part of its contract.
    for (const auto& p : kPowerups) {
        engine::GameObject& t = bobbingPickup(world, p[0], p[0], p[1], 1.0f);
        t.addComponent<MoveObjectUpAndDown>();
        c.powerups.push_back(&t);
    }

    // The flag waves; its fans cheer. A tall trigger reaches the floating platforms above, which
    // vanish when they overlap it, and the upper flight lane (y 25 over a ground at -5.2), since
    // a flight passes checkpoints too; the body lets it touch the platforms (two bodiless
    // colliders never meet).
    const auto flagAnimation = [] {
        // Built once, before the loop, and shared by the flags of both checkpoints.
        auto a = std::make_shared<engine::AnimatorController>();
        engine::AnimationClip wave;
        wave.name = "Flag";
        wave.frames = {"pickups/checkpoint_flag_1", "pickups/checkpoint_flag_2"};
        wave.frameRate = 4;
        a->addState("Wave", wave);
        return a;
    }();
    static constexpr const char* kCheckpoints[] = {"CheckPoint_Normal", "CheckPoint_World"};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& t = world.createTemplate(kCheckpoints[i]);
        t.setTag("CheckPoint");
        engine::SpriteRenderer& flag =
            addSprite(world, t, "Flag", "pickups/checkpoint_flag_1", 0, 0, kPickupOrder - 1);
        flag.gameObject().addComponent<engine::Animator>(flagAnimation);
        // The checkpoint for the other environments differs from the normal one only in its name
        // and this pale blue tint.
        if (i == 1) flag.setColor(engine::Color::rgba8(200, 230, 255));
        // Three fans stand at -1.1, -0.35 and 0.4, in front of the flag, and start cheering 0.1
        // apart so that they do not move as one.
        for (int f = 0; f < 3; ++f) {
            engine::SpriteRenderer& fan =
                addSprite(world, t, "Fan", "ui/icon_fan", -1.1f + 0.75f * static_cast<float>(f),
                          0.4f, kPickupOrder);
            fan.gameObject().addComponent<CheeringFan>().Delay = 0.1f * static_cast<float>(f);
        }
        auto& body = t.addComponent<engine::Rigidbody2D>();
        // The body is there for contact only: without gravity the checkpoint does not fall off its
        // platform, and the frozen rotation keeps its tall trigger upright.
        body.setGravityScale(0);
        body.setFreezeRotation(true);
        auto& box = t.addComponent<engine::BoxCollider2D>();
        box.setSize({1.2f, 34});
        // Half the height, so the box stands on the surface instead of reaching below it. Over a
        // ground at -5.2 it covers up to 28.8, which takes in the flight lane at 25.
        box.setOffset({0, 17});
        box.setIsTrigger(true);
        c.checkpoints.push_back(&t);
    }

    static constexpr const char* kPortals[][2] = {
        {"Portal_Normal", "pickups/portal_normal"},
        {"Portal_Night", "pickups/portal_night"},
        {"Portal_Snow", "pickups/portal_snow"},
        {"Portal_Halloween", "pickups/portal_halloween"},
        {"Portal_Christmas", "pickups/portal_christmas"},
    };
    for (const auto& p : kPortals) {
        engine::GameObject& t = world.createTemplate(p[0]);
        t.setTag("Portal");
        addSprite(world, t, "Picture", p[1], 0, 1.45f);
        auto& box = t.addComponent<engine::BoxCollider2D>();
        box.setSize({1.4f, 2.6f});
        // Centred on the picture; at 2.6 high the trigger reaches from 0.15 to 2.75 above the
        // surface.
        box.setOffset({0, 1.45f});
        box.setIsTrigger(true);
        c.portals.push_back(&t);
    }

    c.letter = &makeLetterTemplate(world);
    {
        // The coin and the speed bonus have no tag of their own; the component on the root is what
        // tells them apart.
        engine::GameObject& t = bobbingPickup(world, "Coin", "Untagged", "pickups/coin", 1.0f);
        t.addComponent<Coin>();
        t.addComponent<MoveObjectUpAndDown>();
        c.coin = &t;
    }
    {
        engine::GameObject& t =
            bobbingPickup(world, "SpeedBonus", "Untagged", "pickups/speed_bonus", 1.0f);
        t.addComponent<SpeedBonus>();
        t.addComponent<MoveObjectUpAndDown>();
        c.speedBonus = &t;
    }

    // Sized even when obstacles are not wanted, so there is always a list, perhaps empty, for each
    // environment. The index is the environment's number.
    c.obstacles.resize(5);
    if (withObstacles)
        for (int e = 0; e < 5; ++e)
            c.obstacles[static_cast<std::size_t>(e)] =
                makeObstacleTemplates(world, environmentName(e));
    return c;
}

// Copies only the kinds that the flags ask for. Every copy starts hidden under the platform and is
// listed on the chooser, which is left to decide what to show.
SpawnRandomObjects& addPlatformContent(engine::World& world, engine::GameObject& platform,
                                       const ContentTemplates& content,
                                       const PlatformContent& what) {
    auto& chooser = platform.addComponent<SpawnRandomObjects>();
    // Copies one template under the platform; a null template gives null. The template's name is
    // put back on the copy because code looks for parts of names such as "Berries", and the
    // position is reset so the copy stands on this platform's surface.
    const auto copy = [&](const engine::GameObject* t) -> engine::GameObject* {
        if (!t) return nullptr;
        engine::GameObject& o = world.instantiate(*t, &platform);
        o.setName(t->name());
        o.transform().setLocalPosition({0, 0, 0});
        o.setActive(false);
        return &o;
    };
    const auto copyAll = [&](const std::vector<const engine::GameObject*>& from,
                             std::vector<engine::GameObject*>& to) {
        for (const engine::GameObject* t : from)
            if (engine::GameObject* o = copy(t)) to.push_back(o);
    };
    if (what.berries) copyAll(content.berryPatterns, chooser.berries);
    if (what.powerups) copyAll(content.powerups, chooser.powerups);
    if (what.checkpoints) copyAll(content.checkpoints, chooser.checkpoints);
    if (what.portals) copyAll(content.portals, chooser.Portals);
    if (what.letter) chooser.wordHuntLetter = copy(content.letter);
    // Content built without obstacle lists, as for the sky carriers, is skipped here rather than
    // indexed.
    if (what.obstacles && content.obstacles.size() == 5) {
        // Same order as the environments in content.obstacles. The two are matched by index alone,
        // so a swap would put one world's obstacles in another.
        std::vector<engine::GameObject*>* lists[] = {
            &chooser.NormalObstacles, &chooser.NightObstacles, &chooser.SnowObstacles1,
            &chooser.HalloweenObstacles2, &chooser.ChristmasObstacles3};
        for (std::size_t e = 0; e < 5; ++e) {
            copyAll(content.obstacles[e], *lists[e]);
            // Twigs go onto the copies, not the templates, so spiders used elsewhere are
            // unaffected. Each twig is below its hidden spider and stays hidden with it.
            for (engine::GameObject* o : *lists[e])
                if (auto* a = o->getComponent<AnimatedObstacles>();
                    a && a->obstacleType == ObstacleTypes::Spider)
                    addSpiderTwig(world, *o);
        }
    }
    return chooser;
}

// Fills just the berry patterns and the letter. Obstacles and power-ups are switched off, and
// checkpoints and portals are off by default, so the other lists may stay empty.
std::vector<const engine::GameObject*> makeSkyBerryCarrierTemplates(engine::World& world) {
    constexpr float kWidth = 8;
    ContentTemplates content;
    content.berryPatterns = makeBerryPatternTemplates(world, kWidth);
    content.letter = &makeLetterTemplate(world);
    PlatformContent what;
    what.obstacles = false;
    what.powerups = false;
    std::vector<const engine::GameObject*> out;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& t = world.createTemplate("SkyCarrier_" + std::to_string(i + 1));
        auto& pool = t.addComponent<framework::PoolableObject>();
        // The carrier has no ground whose size could be measured, so its bounds are given
        // outright, as wide as the patterns it carries.
        pool.BoundsBasedOn = framework::ObjectBounds::BoundsSource::Fixed;
        pool.FixedSize = {kWidth, 1, 0};
        t.addComponent<MovingObject>().Speed = 10;
        t.addComponent<OutOfBoundsRecycle>().wordHuntDetails = &WordHuntDetails::of(world);
        // The copies hang under the carrier itself, so the local content struct is no longer
        // needed once this function returns.
        addPlatformContent(world, t, content, what);
        out.push_back(&t);
    }
    return out;
}

}  // namespace zoomaloo::scene
