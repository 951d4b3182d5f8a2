// Templates of the "Game" scene's platforms: the ground chain, the menu platform and the floating
// platforms of an environment, with the content they carry.
#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pools/poolable_object.h"
#include "game/env/image_changer.h"
#include "game/scenes/content_templates.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/themed_backdrop.h"
#include "game/wordhunt/word_hunt_details.h"
#include "game/world/moving_object.h"
#include "game/world/reactivate_on_spawn.h"

namespace zoomaloo::scene {

namespace {

// A platform piece: a solid top on the "Ground" layer, pooled, scrolling, recycled, and its
// picture on a child, so that hiding the children (a floating platform over a checkpoint) hides
// the platform; the spawner shows the picture again when the platform is reused. A piece wider
// than its picture repeats the picture along its width.
engine::GameObject& platformTemplate(engine::World& world, const std::string& name,
                                     const std::string& sprite, engine::Vec2 size, float pivotY,
                                     int groundLayer, BGChangerEnum themed, int tiles = 1) {
    engine::GameObject& t = world.createTemplate(name);
    t.setLayer(groundLayer);
    engine::GameObject& picture = world.createObject("Picture", &t);
    picture.setLayer(groundLayer);
    auto& r = picture.addComponent<engine::SpriteRenderer>();
    r.setSprite(sprite);
    r.setOrderInLayer(5);
    if (tiles > 1) {
        r.setDrawMode(engine::SpriteRenderer::DrawMode::TiledHorizontal);
        r.setTiledWidth(size.x);
    }
    picture.addComponent<ReactivateOnSpawn>();
    // Re-skinned when it comes out of its pool and when a portal or checkpoint changes theme.
    makeThemed(picture, static_cast<int>(themed));
    // The collider's top is the walking surface, at the sprite's pivot.
    const float below = size.y * pivotY;
    auto& box = t.addComponent<engine::BoxCollider2D>();
    box.setSize({size.x * 0.98f, below});
    box.setOffset({0, -below * 0.5f});
    box.setFriction(0);
    auto& pool = t.addComponent<framework::PoolableObject>();
    pool.BoundsBasedOn = framework::ObjectBounds::BoundsSource::Fixed;
    pool.FixedSize = {size.x, size.y, 0};
    t.addComponent<MovingObject>().Speed = 10;
    t.addComponent<OutOfBoundsRecycle>().wordHuntDetails = &WordHuntDetails::of(world);
    return t;
}

}  // namespace

const engine::GameObject& makeGroundTemplate(engine::World& world, const std::string& env,
                                             int groundLayer) {
    // "Base": the ground chain, which stays when a checkpoint stands over it. Three tiles of the
    // ground's picture: past 200 m the chain leaves holes of 5 to 6 units, and shorter pieces
    // would make the ground more hole than ground at the top speed.
    constexpr int kTiles = 3;
    engine::GameObject& t = platformTemplate(world, "BaseGround", "platforms/" + env + "_ground",
                                             {kGroundPieceWidth, 1.6f}, 0.85f, groundLayer,
                                             BGChangerEnum::mid_2_platform, kTiles);
    // Carries everything: the ground's obstacles are the ones a run meets most.
    PlatformContent what;
    what.checkpoints = true;
    what.portals = true;
    addPlatformContent(world, t, makeContentTemplates(world, kGroundPieceWidth), what);
    return t;
}

const engine::GameObject& makeMenuPlatformTemplate(engine::World& world, const std::string& env,
                                                   int groundLayer) {
    engine::GameObject& t =
        platformTemplate(world, "MenuPlatform", "platforms/" + env + "_menu_platform",
                         {6.0f, 1.44f}, 0.87f, groundLayer, BGChangerEnum::menu_platform);
    // Behind the menu only the tutorial choice runs: berries now and then. The letter is there
    // for the record's look-ups, as on every platform.
    ContentTemplates content;
    content.berryPatterns = makeBerryPatternTemplates(world, 6.0f);
    content.letter = &makeLetterTemplate(world);
    PlatformContent what;
    what.obstacles = what.powerups = false;
    addPlatformContent(world, t, content, what);
    return t;
}

std::vector<const engine::GameObject*> makeFloatingPlatformTemplates(engine::World& world,
                                                                     const std::string& env,
                                                                     int groundLayer) {
    struct Kind {
        const char* name;
        const char* sprite;
        float width;
        BGChangerEnum themed;
    };
    static constexpr Kind kKinds[] = {
        {"PlatformSmall", "_platform_small", 2.0f, BGChangerEnum::left_platform},
        {"PlatformMedium", "_platform_medium", 3.2f, BGChangerEnum::mid_1_platform},
        {"PlatformLarge", "_platform_large", 4.8f, BGChangerEnum::right_platform},
    };
    std::vector<const engine::GameObject*> out;
    // One set of pick-ups and obstacles for all sizes; berry patterns fit each width.
    ContentTemplates content = makeContentTemplates(world, kKinds[0].width);
    for (const Kind& k : kKinds) {
        engine::GameObject& t = platformTemplate(world, k.name, "platforms/" + env + k.sprite,
                                                 {k.width, 1.04f}, 0.82f, groundLayer, k.themed);
        content.berryPatterns = makeBerryPatternTemplates(world, k.width);
        addPlatformContent(world, t, content, PlatformContent{});
        out.push_back(&t);
    }
    return out;
}

}  // namespace zoomaloo::scene
