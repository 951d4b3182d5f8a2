// The run display's power-up pieces: the fire and special-fire buttons with the recharge fill,
// the power-up timer, the checkpoint text and the flash; and the world pieces the run controller
// shows for them (coloured bursts, the ring of fire, the meteors, the checkpoint particles).
#include "game/scenes/powerup_interface.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/pools/object_pooler.h"
#include "game/powerups/power_up_levels.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/run/powerups/ring_of_fire.h"
#include "game/scenes/content_templates.h"
#include "game/scenes/hazard_templates.h"
#include "game/scenes/hoofling_effects.h"
#include "game/scenes/scene_kit.h"
#include "game/world/distance_spawner.h"
#include "game/world/obstacles/fireball.h"

namespace zoomaloo::scene {

namespace {

using engine::ui::Place;

// A round fire button on a holder (the hand layout moves the holder); starts uncharged.
engine::Button& fireButton(engine::GameObject& canvas, const std::string& name,
                           const std::string& icon, engine::Vec2 at,
                           std::function<void()> onClick) {
    engine::GameObject& holder =
        engine::ui::makeElement(canvas, name + "Holder", {{1, 0}, at, {100, 100}});
    engine::Button& b = kit::makeSpriteButton(holder, name, "ui/button_bg_orange",
                                              {{0.5f, 0.5f}, {0, 0}, {88, 88}}, std::move(onClick));
    b.gameObject().getComponent<engine::Image>()->setPreserveAspect(false);
    engine::ui::makeImage(b.gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {60, 60}},
                          engine::Color::white(), icon)
        .setRaycastTarget(false);
    b.setInteractable(false);
    return b;
}

engine::ParticleSystem& particles(engine::World& world, const char* name, engine::Vec3 at,
                                  engine::Color colour, float spread) {
    engine::GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    auto& p = o.addComponent<engine::ParticleSystem>();
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 1;
    p.emissionRate = 0;
    p.bursts = {{0, 24}};
    p.startLifetimeMin = 0.6f;
    p.startLifetimeMax = 1.0f;
    p.startSpeedMin = spread * 0.5f;
    p.startSpeedMax = spread;
    p.startSizeMin = 0.15f;
    p.startSizeMax = 0.35f;
    p.startColor = colour;
    p.shape = engine::ParticleSystem::Shape::Circle;
    p.radius = 0.3f;
    p.sprite = "effects/sparkle";
    p.setMaxParticles(48);
    return p;
}

void buildWorldPieces(engine::World& world, LevelManager& level) {
    // Coloured bursts: a few reused ones, drifting with the world once shown.
    for (int i = 0; i < 4; ++i) {
        engine::ParticleSystem& p =
            particles(world, "ExplosionEffect", {0, 0, 0}, engine::Color::white(), 4);
        engine::GameObject& o = p.gameObject();
        o.addComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
        o.setActive(false);
        level.explosionEffects.push_back(&o);
    }
    level.fanStarParticles =
        &particles(world, "FanStarParticles", {0, 5.5f, 0}, engine::Color::rgba8(255, 230, 80), 5);
    level.highscoreParticles =
        &particles(world, "HighscoreParticles", {0, 3, 0}, engine::Color::rgba8(255, 120, 200), 7);
    level.halloweenCheckpointParticles = &particles(
        world, "HalloweenCheckpointParticles", {0, 0, 0}, engine::Color::rgba8(255, 140, 0), 6);

    engine::SpriteRenderer& ring = kit::makeSprite(
        world, nullptr, "SpecialPowerRing", "effects/ring_of_fire", {0, 0, 0}, "Default", 26, 1.6f);
    ring.gameObject().addComponent<RingOfFire>();
    // Fireballs marked as special power ride the ring round and burn what they touch.
    const std::vector<const engine::GameObject*> fireballs = fireballTemplates(world);
    constexpr int kRingShots = 6;
    for (int i = 0; i < kRingShots && !fireballs.empty(); ++i) {
        engine::GameObject& f = world.instantiate(*fireballs.front(), &ring.gameObject());
        if (auto* fb = f.getComponent<Fireball>()) fb->IsSpecialPower = true;
        const float a = 6.2831853f * static_cast<float>(i) / kRingShots;
        // The ring is drawn at 1.6 times: 1 local unit is 1.6 world units out.
        f.transform().setLocalPosition({std::cos(a), std::sin(a), 0});
        f.transform().setLocalScale({0.4f, 0.4f, 1});
        f.setActive(true);
    }
    ring.gameObject().setActive(false);
    level.SpecialPowerRingObj = &ring.gameObject();

    // The berries in the sky during a flight, on the lower flight lane (off until a flight).
    if (!level.skyBerriesSpawner) {
        engine::GameObject& o = world.createObject("SkyBerriesSpawner");
        o.transform().setPosition({27, 21, 0});
        auto& pool = o.addComponent<framework::MultipleObjectPooler>();
        for (const engine::GameObject* t : makeSkyBerryCarrierTemplates(world))
            pool.Pool.push_back({t, 3, false, true});
        auto& spawner = o.addComponent<DistanceSpawner>();
        spawner.GapOrigin = DistanceSpawner::GapOrigins::Spawner;
        spawner.MinimumGap = {2, 0, 0};
        spawner.MaximumGap = {4, 0, 0};
        spawner.Spawning = false;
        level.skyBerriesSpawner = &spawner;
    }

    engine::GameObject& meteor = makeMeteor(world);
    meteor.setActive(Constants::Instance().currentEnvironment() == Constants::environments::night);
    level.meteor = &meteor;
}

}  // namespace

void buildPowerUpInterface(engine::GameObject& canvas, LevelManager& level) {
    // Fire: the Hoofling's own volley (one to five fireballs). Special fire: the ring of fire,
    // which spends a stored special shot.
    engine::Button& fire = fireButton(canvas, "FireButton", "effects/fireball_1", {-75, 110},
                                      [&level] { level.ManuallySpecialFireOn(); });
    level.FireButton = &fire.gameObject();
    engine::Image& fill =
        engine::ui::makeImage(fire.gameObject(), "RechargeFill", {{0.5f, 0.5f}, {0, 0}, {100, 100}},
                              engine::Color::white(), "ui/timer_ring_fill");
    fill.setType(engine::Image::Type::Filled);
    fill.setFillMethod(engine::Image::FillMethod::Radial360);
    fill.setFillOrigin(2);
    fill.setFillAmount(0);
    fill.setRaycastTarget(false);
    level.fireImage = &fill;

    engine::Button& special = fireButton(canvas, "SpecialFireButton", "effects/ring_of_fire",
                                         {-75, 215}, [&level] { level.SpecialPowerRing(); });
    level.SpecialFireButton = &special.gameObject();
    if (engine::Text* count = level.SpecialFireCountText) {
        count->gameObject().setParent(&special.gameObject(), false);
        if (auto* rect = count->gameObject().getComponent<engine::RectTransform>()) {
            // On the button's upper right, inside its round so that it never reaches the screen
            // edge; the dark rim keeps the white digits readable on snow and on the flashes.
            rect->setAnchor({1, 1});
            rect->setAnchoredPosition({-12, -12});
            rect->setSizeDelta({40, 40});
        }
        count->setFontSize(34);
        count->setFontStyle(engine::Text::FontStyle::Bold);
        count->setOutline(engine::Color::rgba8(45, 27, 51), 4);
        count->gameObject().setActive(true);
    }

    // The power-up timer: a draining bar with the power-up's icon; hidden until a power-up. While
    // it shows, its middle is 50 units from the screen edge (either edge, by the hand layout):
    // the icon is no wider than the bar, so neither comes near the edge.
    engine::GameObject& holder =
        engine::ui::makeElement(canvas, "PowerupTimer", {{0, 0}, {0, 87}, {46, 220}, {0.5f, 0}});
    engine::Image& frame = engine::ui::makeImage(holder, "Frame", {{0.5f, 0.5f}, {0, 0}, {46, 220}},
                                                 engine::Color::white(), "ui/progress_frame");
    engine::GameObject& barArea = engine::ui::makeStretched(frame.gameObject(), "Bar", 10);
    auto& bar = barArea.addComponent<engine::Image>();
    bar.setSprite("ui/progress_fill_orange");
    bar.setType(engine::Image::Type::Filled);
    bar.setFillMethod(engine::Image::FillMethod::Vertical);
    level.powerupFillBar = &bar;
    engine::Image& icon = engine::ui::makeImage(holder, "Icon", {{0.5f, 1}, {0, -90}, {46, 46}},
                                                engine::Color::white(), level.powerupIcons[0]);
    icon.setPreserveAspect(true);
    level.powerupFillIcon = &icon.gameObject();
    holder.setActive(false);

    // The checkpoint's and portal's white flash, under the texts shown with it.
    if (!level.flashGO) {
        engine::GameObject& flash = engine::ui::makeStretched(canvas, "Flash");
        auto& img = flash.addComponent<engine::Image>();
        img.setColor(engine::Color{1, 1, 1, 0.55f});
        img.setRaycastTarget(false);
        flash.setActive(false);
        level.flashGO = &flash;
    }

    // Checkpoint and lesson text, with its two lines below; a dark rim keeps them readable on
    // the white flash and on every world's sky. The longest lesson line ("Double tap to reach
    // upto platform") measures about 1470 units at this size: a 1600-unit box keeps every
    // lesson on one line and stays inside a 4:3 tablet's 1663-unit width.
    engine::GameObject& dialogHolder =
        engine::ui::makeElement(canvas, "DialogArea", {{0.5f, 0.5f}, {0, 0}, {1200, 400}});
    engine::Text& dialog =
        engine::ui::makeText(dialogHolder, "DialogText", "", {{0.5f, 0.5f}, {0, 20}, {1600, 130}},
                             88, engine::TextAnchor::MiddleCenter, engine::Color::white());
    dialog.setFontStyle(engine::Text::FontStyle::Bold);
    dialog.setOutline(engine::Color::rgba8(45, 27, 51), 5);
    for (const char* line : {"Line1", "Line2"}) {
        engine::Text& t =
            engine::ui::makeText(dialog.gameObject(), line, "", {{0.5f, 0}, {0, -60}, {1200, 90}},
                                 48, engine::TextAnchor::MiddleCenter, engine::Color::white());
        t.setOutline(engine::Color::rgba8(45, 27, 51), 3);
        t.gameObject().setActive(false);
    }
    dialog.gameObject().setActive(false);
    level.dialogText = &dialog;

    // A flight goes above the death box of a ground run: the box reaches up to the upper lane.
    {
        constexpr float kTop = 40;
        const float bottom = level.DeathBounds.min().y;
        level.DeathBounds.center.y = (kTop + bottom) * 0.5f;
        level.DeathBounds.extents.y = (kTop - bottom) * 0.5f;
    }
    // The durations of the player's upgrade levels, published before any run of this scene.
    powerups::publishDurations(Constants::Instance());

    buildWorldPieces(level.world(), level);
}

}  // namespace zoomaloo::scene
