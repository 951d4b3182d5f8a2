// Templates of the "Game" scene: the eleven Hooflings.
#include <cstdio>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/hoofling_effects.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/scenery_parts.h"
#include "game/shop/roster.h"
#include "game/world/hoofling_look.h"

namespace zoomaloo::scene {

namespace {

// The Hoofling's capsule: about 55 % of the figure's width (its middle, without the tail and the
// snout) and up to the top of its head, from just above its feet.
constexpr engine::Vec2 kHooflingBody{1.3f, 1.85f};
constexpr float kHooflingFeet = 0.03f;

}  // namespace

std::string environmentName(int environment) {
    switch (environment) {
        case 1:
            return "night";
        case 2:
            return "snow";
        case 3:
            return "halloween";
        case 4:
            return "christmas";
        default:
            return "normal";
    }
}

std::vector<const engine::GameObject*> makeHooflingTemplates(engine::World& world,
                                                             int playerLayer) {
    // Read once per scene build: each template carries its entry's hearts, and the run
    // controller keeps the entries' special-fire strengths for the selected index.
    const shop::Roster roster = shop::loadRosterOrDefaults();
    if (LevelManager* lm = LevelManager::Instance)
        lm->rosterGunShots = shop::gunShotsByIndex(roster);
    // One state machine for all of them, each playing it with its own pictures.
    const HooflingLooks looks = HooflingLooks::load();
    std::vector<const engine::GameObject*> out;
    for (int i = 0; i < shop::kRosterSize; ++i) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02d", i);
        const std::string number = digits;
        engine::GameObject& t = world.createTemplate("Hoofling_" + number);
        t.setTag("Player");
        t.setLayer(playerLayer);
        auto& body = t.addComponent<engine::Rigidbody2D>();
        body.setGravityScale(4);
        body.setFreezeRotation(true);
        // The body and head of the figure (drawn about 2.4 units high and wide, ears and tail
        // included), its feet at the sprite's pivot; a graze of an ear or the tail costs
        // nothing. The body's mass stays one unit whatever the collider's size.
        auto& collider = t.addComponent<engine::CapsuleCollider2D>();
        collider.setSize({kHooflingBody.x, kHooflingBody.y});
        collider.setOffset({0, kHooflingFeet + kHooflingBody.y / 2});
        collider.setFriction(0);
        auto& r = t.addComponent<engine::SpriteRenderer>();
        r.setSprite("characters/hoofling_" + number + "_idle");
        r.setOrderInLayer(20);
        auto& j = t.addComponent<Jumper>();
        j.totalLives = shop::livesOf(roster, i);
        if (auto look = looks.controllerFor("characters/hoofling_" + number))
            t.addComponent<engine::Animator>(std::move(look));
        addHooflingEffects(world, t);
        addDropShadow(world, t, 1.9f);
        addDarkWorldGlow(world, t, 4.2f, 1.0f);
        out.push_back(&t);
    }
    return out;
}

}  // namespace zoomaloo::scene
