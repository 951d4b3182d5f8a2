// Scenery parts the scene's templates carry.
#include "game/scenes/scenery_parts.h"

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/env/image_changer.h"
#include "game/env/join_theme_applier.h"
#include "game/world/scenery/shadow.h"

namespace zoomaloo::scene {

void addDropShadow(engine::World& world, engine::GameObject& object, float width) {
    // One template per scene, shared by every object that casts a shadow.
    engine::GameObject* prefab = nullptr;
    world.forEachObject([&](engine::GameObject& o) {
        if (!prefab && o.isTemplate() && o.name() == "DropShadow") prefab = &o;
    });
    if (!prefab) {
        prefab = &world.createTemplate("DropShadow");
        auto& r = prefab->addComponent<engine::SpriteRenderer>();
        r.setSprite("effects/shadow");
        r.setColor(engine::Color{1, 1, 1, 0.8f});
        // Under the characters (order 20), over the platforms (5).
        r.setOrderInLayer(18);
    }
    const float scale = width / 1.6f;  // the art is 1.6 units wide
    prefab->transform().setLocalScale({scale, scale, 1});
    auto& shadow = object.addComponent<Shadow>();
    shadow.ShadowPrefab = prefab;
    shadow.GroundMask = world.layers().mask({"Ground"});
    shadow.ShadowOffset = {0, 0.04f, 0};
    shadow._rayLength = 12;
    shadow.RayStartHeight = 0.5f;
    // A gentle slide: the view is wide and the jumps high.
    shadow.ShadowMaxHorizontalDistance = -1;
}

void addDarkWorldGlow(engine::World& world, engine::GameObject& object, float size, float height) {
    // The environment-effect rule shows every child of a "Stars" object in night and
    // halloween and hides them elsewhere.
    engine::GameObject& holder = world.createObject("Stars_Glow", &object);
    holder.addComponent<ImageChanger>().bgEnum = BGChangerEnum::environment_effect;
    engine::GameObject& glow = world.createObject("Glow", &holder);
    glow.transform().setLocalPosition({0, height, 0});
    glow.transform().setLocalScale({size / 2, size / 2, 1});  // the art is 2 units across
    auto& r = glow.addComponent<engine::SpriteRenderer>();
    r.setSprite("effects/dark_world_glow");
    r.setOrderInLayer(17);  // behind the character and its shadow
    glow.setActive(false);
    if (!object.getComponent<JoinThemeApplier>()) object.addComponent<JoinThemeApplier>();
}

}  // namespace zoomaloo::scene
