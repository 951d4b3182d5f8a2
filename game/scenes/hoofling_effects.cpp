// The power-up pieces every Hoofling carries. The fireballs' flight and hits belong to the
// fireball behaviour of the hazards; here they are only the hidden objects that firing shows.
#include "game/scenes/hoofling_effects.h"

#include <limits>
#include <string>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/run/jumper.h"
#include "game/run/powerups/hide_after.h"
#include "game/scenes/scene_kit.h"

namespace zoomaloo::scene {

namespace {

engine::GameObject& hiddenSprite(engine::World& world, engine::GameObject& parent,
                                 const std::string& name, const std::string& sprite,
                                 engine::Vec3 at, int order, float scale) {
    engine::SpriteRenderer& r = kit::makeSprite(world, &parent, name, sprite, at, "Default", order);
    engine::GameObject& o = r.gameObject();
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale({scale, scale, scale});
    o.setActive(false);
    return o;
}

}  // namespace

void addHooflingEffects(engine::World& world, engine::GameObject& hoofling) {
    auto* jumper = hoofling.getComponent<Jumper>();
    if (!jumper) return;
    constexpr engine::Vec3 kMiddle{0, 0.7f, 0};  // the body's middle above its feet
    engine::GameObject** slots[] = {&jumper->fireBall, &jumper->fireBall1, &jumper->fireBall2,
                                    &jumper->fireBall3, &jumper->fireBall4};
    // Fanned a little upwards and downwards so that a multi-shot reads as one volley.
    static constexpr float kRise[] = {0.0f, 0.35f, -0.35f, 0.7f, -0.7f};
    for (int i = 0; i < 5; ++i) {
        const std::string name = i == 0 ? "FireBall" : "FireBall" + std::to_string(i);
        *slots[i] =
            &hiddenSprite(world, hoofling, name, "effects/fireball_" + std::to_string(i + 1),
                          {0.8f, kMiddle.y + kRise[i], 0}, 22, 0.6f);
    }
    jumper->shieldPower =
        &hiddenSprite(world, hoofling, "ShieldPower", "effects/shield_bubble", kMiddle, 24, 1.0f);
    jumper->magnetEffect =
        &hiddenSprite(world, hoofling, "MagnetEffect", "effects/magnet_aura", kMiddle, 3, 0.5f);
    jumper->flyEffect = &hiddenSprite(world, hoofling, "FlyEffect", "effects/fly_wings_1",
                                      {-0.2f, 1.0f, 0}, 19, 0.8f);

    // A flight in this scene's units: the camera shows the two flight lanes and comes back to
    // where it stood; the landing drops the character just above the ground chain.
    jumper->FlyPosition = {-4, 12, 0};
    jumper->FlyCameraY = 13.5f;
    jumper->LandingPosition = {-7, -2.5f, 0};
    jumper->LandingCameraY = std::numeric_limits<float>::quiet_NaN();

    engine::GameObject& explosion = world.createTemplate("Explosion");
    auto& r = explosion.addComponent<engine::SpriteRenderer>();
    r.setSprite("effects/explosion_1");
    r.setOrderInLayer(30);
    explosion.addComponent<HideAfter>().Seconds = 0.6f;
    jumper->explosionPrefab = &explosion;
}

}  // namespace zoomaloo::scene
