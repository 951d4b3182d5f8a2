// The power-up pieces every Hoofling carries. The fireballs are the hazards' fireball templates
// (their flight and hits belong to the fireball behaviour); firing only activates them.
#include "game/scenes/hoofling_effects.h"

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/run/jumper.h"
#include "game/run/powerups/hide_after.h"
#include "game/scenes/hazard_templates.h"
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

// One explosion for every Hoofling of the scene, so that the scene's explosion copies
// (ExplosionPool) serve whichever Hoofling runs.
const engine::GameObject& explosionTemplate(engine::World& world) {
    static constexpr const char* kName = "HooflingExplosion";
    const engine::GameObject* found = nullptr;
    world.forEachObject([&found](engine::GameObject& o) {
        if (!found && !o.parent() && o.isTemplate() && o.name() == kName) found = &o;
    });
    if (found) return *found;
    engine::GameObject& explosion = world.createTemplate(kName);
    auto& r = explosion.addComponent<engine::SpriteRenderer>();
    r.setSprite("effects/explosion_1");
    r.setOrderInLayer(30);
    explosion.addComponent<HideAfter>().Seconds = 0.6f;
    return explosion;
}

// The wings of a flight flap while they show.
std::shared_ptr<const engine::AnimatorController> wingsFlapping() {
    static const std::shared_ptr<const engine::AnimatorController> kFlap = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        engine::AnimationClip clip;
        clip.name = "flap";
        clip.frames = {"effects/fly_wings_1", "effects/fly_wings_2"};
        clip.frameRate = 10;
        c->addState("Flap", std::move(clip));
        return c;
    }();
    return kFlap;
}

}  // namespace

std::vector<const engine::GameObject*> fireballTemplates(engine::World& world) {
    static constexpr const char* kNames[5] = {"fireBall", "fireBall1", "fireBall2", "fireBall3",
                                              "fireBall4"};
    std::vector<const engine::GameObject*> found(5, nullptr);
    world.forEachObject([&found](engine::GameObject& o) {
        if (o.parent() || !o.isTemplate()) return;
        for (std::size_t i = 0; i < 5; ++i)
            if (!found[i] && o.name() == kNames[i]) found[i] = &o;
    });
    for (const engine::GameObject* f : found)
        if (!f) return makeFireballTemplates(world);
    return found;
}

void addHooflingEffects(engine::World& world, engine::GameObject& hoofling) {
    auto* jumper = hoofling.getComponent<Jumper>();
    if (!jumper) return;
    // The figure is drawn about 2.4 units high and wide; its middle is about 1.05 above its feet.
    constexpr engine::Vec3 kMiddle{0, 1.05f, 0};
    // The fireball templates of the hazards, made once for all Hooflings and copied into each.
    const std::vector<const engine::GameObject*> fireballs = fireballTemplates(world);
    engine::GameObject** slots[] = {&jumper->fireBall, &jumper->fireBall1, &jumper->fireBall2,
                                    &jumper->fireBall3, &jumper->fireBall4};
    for (std::size_t i = 0; i < 5 && i < fireballs.size(); ++i)
        *slots[i] = &world.instantiate(*fireballs[i], &hoofling);
    jumper->shieldPower =
        &hiddenSprite(world, hoofling, "ShieldPower", "effects/shield_bubble", kMiddle, 24, 1.2f);
    jumper->magnetEffect =
        &hiddenSprite(world, hoofling, "MagnetEffect", "effects/magnet_aura", kMiddle, 3, 0.85f);
    // On the back, behind the mane.
    jumper->flyEffect = &hiddenSprite(world, hoofling, "FlyEffect", "effects/fly_wings_1",
                                      {-0.35f, 1.7f, 0}, 19, 1.4f);
    jumper->flyEffect->addComponent<engine::Animator>(wingsFlapping());

    jumper->explosionPrefab = &explosionTemplate(world);
}

}  // namespace zoomaloo::scene
