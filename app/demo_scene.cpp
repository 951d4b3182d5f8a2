/*
 * Builds one scene out of the engine's render, physics, tween and UI demos, then adds a DemoJumper
 * that input drives. The physics and tween demos are moved to their spots once built; physics
 * bodies get sprites on child objects through addLook, while the tween demo receives its sprites
 * and colour access through callbacks. From then on DemoJumper's update turns presses into motion,
 * and its inspect exposes the result.
 */
#include "app/demo_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/demo/physics_demo.h"
#include "engine/render/demo/render_demo.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/demo/tween_demo.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/demo/ui_demo.h"
#include "engine/ui/rect_transform.h"

namespace app {

namespace {

// A picture on a child object, scaled to `size` world units whatever the art's own size, so
// the collider's object keeps scale 1.
void addLook(engine::GameObject& o, const char* sprite, engine::Vec2 size, int order = 0) {
    // Without a render system, or with an unknown sprite, the art counts as 1x1 and the scale is
    // simply `size`.
    engine::Vec2 art{1, 1};
    if (auto* render = o.world().system<engine::RenderSystem>())
        if (const engine::Sprite* s = render->context().sprites().find(sprite)) art = s->size;
    engine::GameObject& look = o.world().createObject("Look", &o);
    // Art 1.8 units wide shown at 0.9 gets scale 0.5. The scale sits on the child, so the parent's
    // collider is not resized.
    look.transform().setLocalScale({size.x / art.x, size.y / art.y, 1});
    look.addComponent<engine::SpriteRenderer>(sprite).setOrderInLayer(order);
}

// The physics demo's bodies and platform have no pictures of their own.
void decoratePhysics(engine::GameObject& root) {
    // Each look is created under a body, not under root, so the list walked here does not change
    // during the loop.
    for (engine::GameObject* child : root.children()) {
        if (child->name() == "Ball") {
            addLook(*child, "pickups/coin", {0.9f, 0.9f}, 2);
        } else if (child->name() == "Crate") {
            // Crates come in two shapes under one name; the capsule collider tells which picture
            // fits.
            if (child->getComponent<engine::CapsuleCollider2D>())
                addLook(*child, "pickups/powerup_shield", {0.6f, 1.2f}, 2);
            else
                addLook(*child, "obstacles/normal_Boxes", {0.9f, 0.9f}, 2);
        } else if (child->name() == "Platform") {
            addLook(*child, "platforms/snow_platform_large", {16, 1}, 1);
            for (engine::GameObject* wall : child->children())
                addLook(*wall, "obstacles/normal_Pillar", {1, 4}, 1);
        }
    }
}

void decorateTween(engine::GameObject& o, std::string_view role) {
    // A role not listed falls through to the card picture, so each object handed in gets a sprite.
    const char* sprite = role == "lane"      ? "pickups/berry"
                         : role == "spinner" ? "ui/spinner"
                         : role == "pulse"   ? "pickups/heart_full"
                         : role == "drop"    ? "effects/sparkle"
                         : role == "counter" ? "ui/icon_star"
                                             : "ui/card";
    o.addComponent<engine::SpriteRenderer>(sprite).setOrderInLayer(3);
}

engine::ColorAccessor spriteColour(engine::GameObject& o) {
    // Needs a SpriteRenderer already on the object, which decorateTween adds. Both lambdas keep
    // the raw pointer, so they may run only while that component lives.
    auto* sr = o.getComponent<engine::SpriteRenderer>();
    return engine::ColorAccessor{[sr] { return sr->color(); },
                                 [sr](const engine::Color& c) { sr->setColor(c); }, &o, sr};
}

void buildDemo(engine::World& world) {
    engine::demo::buildRenderDemo(world);
    // Hold the camera still so the other demos stay in view.
    if (engine::GameObject* rig = world.find("Main Camera"))
        for (const auto& c : rig->components())
            if (c->typeName() == "Drift") c->setEnabled(false);

    engine::GameObject& physics = engine::demo::buildPhysicsDemo(world);
    physics.transform().setPosition({-3.5f, 4.5f, 0});
    decoratePhysics(physics);

    engine::demo::TweenDemoOptions tweens;
    tweens.decorate = decorateTween;
    tweens.colorOf = spriteColour;
    tweens.pauses = false;  // the physics beside it would freeze too
    engine::demo::buildTweenDemo(world, tweens);
    // Looked up by name, so renaming the object in the tween demo would silently leave it unmoved
    // and at full size.
    if (engine::GameObject* t = world.find("TweenDemo")) {
        t->transform().setPosition({7.5f, 6.5f, 0});
        t->transform().setLocalScale({0.45f, 0.45f, 1});
    }

    // The one thing the player drives: a Hoofling that jumps on the main action.
    engine::GameObject& jumper = world.createObject("Jumper");
    jumper.transform().setPosition({0, -1.2f, 0});
    jumper.addComponent<engine::SpriteRenderer>("characters/hoofling_04_jump")
        .setSortingLayer("Foreground");
    // The same height as the start position above, so the jumper begins at rest; a lower ground
    // would make it fall first.
    jumper.addComponent<DemoJumper>().groundY = -1.2f;

    // The UI at half size in the bottom corners, leaving the world above it in view.
    engine::GameObject& canvas = engine::demo::buildUiDemo(world);
    if (auto* c = canvas.getComponent<engine::Canvas>()) c->setReferenceResolution({3840, 2160});
    // Anchor and pivot share one point, so the offset runs from a corner of the parent to the same
    // corner of the panel: {1, 0} with {-40, 40} leaves a 40-unit margin at the bottom right. A
    // missing panel is skipped.
    const auto corner = [&](const char* name, engine::Vec2 at, engine::Vec2 offset) {
        engine::GameObject* o = canvas.find(name);
        auto* rt = o ? o->getComponent<engine::RectTransform>() : nullptr;
        if (!rt) return;
        rt->setAnchor(at);
        rt->setPivot(at);
        rt->setAnchoredPosition(offset);
    };
    corner("Controls", {0, 0}, {40, 40});
    corner("Leaderboard", {1, 0}, {-40, 40});
}

}  // namespace

void DemoJumper::update() {
    const float dt = time().deltaTime();
    const engine::Input* input = engine::findService<engine::Input>(world());
    // There is no test for standing on the ground: a press in mid-air counts too, and sets the
    // velocity afresh instead of adding to it.
    if (input && input->pressedThisFrame(engine::Action::MainAction) && !input->uiClaimedPress()) {
        ++jumps;
        lastJumpFrame = static_cast<int>(time().frameCount());
        velocity = jumpSpeed;
    }
    engine::Vec3 p = transform().localPosition();
    // At rest the height equals groundY, so the velocity test is what lets a jump leave the
    // ground.
    if (p.y > groundY || velocity > 0) {
        // Velocity changes before position. With the default speed 7, gravity 20 and a 0.02 s
        // frame, the first step gives 7 - 0.4 = 6.6 and a rise of 0.132.
        velocity -= gravity * dt;
        p.y += velocity * dt;
        if (p.y <= groundY) {
            // Landing on exactly groundY with no velocity makes the outer test false, so the
            // jumper rests until the next press.
            p.y = groundY;
            velocity = 0;
        }
        transform().setLocalPosition(p);
    }
}

// Fields go out by reference, so the same call serves the dump, which reads them, and setField,
// which can write them. gravity and groundY are not listed and stay out of both.
void DemoJumper::inspect(engine::Inspector& in) {
    in.field("jumps", jumps);
    in.field("lastJumpFrame", lastJumpFrame);
    in.field("velocity", velocity);
    in.field("jumpSpeed", jumpSpeed);
}

void registerDemoScene(engine::World& world) {
    world.scenes().add(kDemoScene, buildDemo);
}

}  // namespace app
