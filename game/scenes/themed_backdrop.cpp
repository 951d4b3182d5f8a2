// The "Game" scene's themed backdrop and the theme wiring of its platforms.
#include "game/scenes/themed_backdrop.h"

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pools/object_pooler.h"
#include "game/env/change_bg.h"
#include "game/env/image_changer.h"
#include "game/env/level_handler.h"
#include "game/scenes/scene_kit.h"
#include "game/world/scenery/height_parallax.h"
#include "game/world/scenery/parallax.h"

namespace zoomaloo::scene {

namespace {

using K = BGChangerEnum;

// Every layer is a 1600-pixel tile (16 units) drawn at 1.6 times under the root's scale of 2:
// 51 world units a tile, wider than the widest view (about 50 units).
constexpr float kLayerScale = 1.6f;
constexpr float kTile = 16.0f;
// The sun or moon keeps its place in the sky through a flight, above the flight's lane in the
// middle of the view (sinking even a little puts its disc behind the flying Hoofling).
constexpr float kPlanetClimb = 1.0f;
// The hills and the christmas extras standing on them sink together.
constexpr float kHillsClimb = 0.2f;

struct LayerSpec {
    const char* name;
    K kind;
    float y;       // local, in the root's units
    int order;     // in the "Background" sorting layer
    float z;       // behind (larger) or in front within an order
    float speed;   // share of the run speed, 10 = the run speed; 0: it stays
    int tiles;     // along x
    float height;  // of the art, local units (for the layer's measured size)
    // Share of the camera's climb the layer follows (1: it stays in the view, as the far sky
    // does; 0: it stays on the ground).
    float climb;
};

// From the back to the front. Trees take their order from the theme (5 christmas, 2 halloween,
// 3 otherwise), so every layer in front of the hills sits at or under those orders.
constexpr LayerSpec kLayers[] = {
    {"Layer_sky", K::background, -7.2f, 0, 9.0f, 0, 3, 17, 1.0f},
    {"Layer_planet", K::planet, 2.5f, 0, 8.0f, 0, 1, 3, kPlanetClimb},
    {"Layer_clouds", K::clouds, 0.8f, 0, 7.0f, 0.3f, 2, 3.2f, 0.5f},
    {"Layer_silhouette_mountains", K::mountains, -5.2f, 0, 6.0f, 0.5f, 2, 4.2f, 0.45f},
    {"Layer_mountains", K::mountains, -5.6f, 0, 5.5f, 1.0f, 2, 5, 0.35f},
    {"Layer_haze", K::haze, -5.4f, 0, 5.2f, 0, 3, 2.2f, 0.35f},
    {"Layer_hills", K::hills, -5.9f, 1, 5.0f, 2.0f, 2, 3.6f, kHillsClimb},
    {"Layer_lowerhaze", K::lowerhaze, -5.9f, 2, 4.8f, 0, 3, 1.6f, kHillsClimb},
    {"Layer_trees", K::trees, -5.6f, 3, 4.5f, 3.5f, 2, 4.4f, 0.12f},
    {"Layer_props", K::props, -5.75f, 4, 4.0f, 5.0f, 2, 2.0f, 0},
};

engine::SpriteRenderer& layerSprite(engine::World& world, engine::GameObject& parent,
                                    const char* name, engine::Vec3 at, int order, int tiles) {
    engine::SpriteRenderer& r =
        kit::makeSprite(world, &parent, name, "", at, "Background", order, kLayerScale);
    if (tiles > 1) {
        r.setDrawMode(engine::SpriteRenderer::DrawMode::TiledHorizontal);
        r.setTiledWidth(kTile * static_cast<float>(tiles));
    }
    return r;
}

ImageChanger& themed(engine::GameObject& o, levelHandler& handler, K kind) {
    auto& changer = o.addComponent<ImageChanger>();
    changer.bgEnum = kind;
    handler.levelObj.push_back(&changer);
    return changer;
}

Parallax& scrolling(engine::GameObject& o, float speed, int tiles, float height,
                    Parallax::PossibleDirections direction = Parallax::PossibleDirections::Left) {
    auto& p = o.addComponent<Parallax>();
    p.BoundsBasedOn = framework::ObjectBounds::BoundsSource::Fixed;
    p.FixedSize = {kTile * static_cast<float>(tiles), height, 0};
    p.ParallaxSpeed = speed;
    p.ParallaxDirection = direction;
    p.imageChanger = o.getComponent<ImageChanger>();
    return p;
}

void climbing(engine::GameObject& o, float share) {
    if (share > 0) o.addComponent<HeightParallax>().VerticalFactor = share;
}

// Stars of the night and halloween skies (bats too in halloween's), and the snowfall of snow
// and christmas: shown by the environment effect rule.
void buildEffects(engine::World& world, engine::GameObject& root, levelHandler& handler) {
    engine::GameObject& stars = world.createObject("Stars", &root);
    themed(stars, handler, K::environment_effect);
    engine::SpriteRenderer& sky = layerSprite(world, stars, "StarField", {0, 0.2f, 0}, 0, 3);
    sky.setSprite("backgrounds/stars");
    sky.transform().setLocalPosition({0, 0.2f, 8.5f});
    sky.setColor(engine::Color{1, 1, 1, 0.8f});
    climbing(sky.gameObject(), 1.0f);

    engine::GameObject& snow = world.createObject("Snow", &root);
    themed(snow, handler, K::environment_effect);
    // The first child only is shown; the falling sheet and its copy live under it.
    engine::GameObject& fall = world.createObject("SnowFall", &snow);
    engine::SpriteRenderer& flakes =
        kit::makeSprite(world, &fall, "Snowflakes", "backgrounds/snowflakes", {0, -6.5f, 4.2f},
                        "Background", 4, kLayerScale * 2);
    scrolling(flakes.gameObject(), 0.8f, 1, 9, Parallax::PossibleDirections::Down);
}

// The christmas garland across the top of the view and, on the hills under it, one of the
// christmas extras (sleigh, gifts, gingerbread house) shown at each wrap.
void buildChristmasExtras(engine::World& world, engine::GameObject& root, levelHandler& handler) {
    engine::SpriteRenderer& lights =
        layerSprite(world, root, "Layer_christmas_lights", {0, 6.3f, 3.9f}, 4, 2);
    lights.setSprite("backgrounds/christmas_lights");
    ImageChanger& changer = themed(lights.gameObject(), handler, K::Extra_BG);
    const char* extras[] = {"backgrounds/christmas_extra_1", "backgrounds/christmas_extra_2",
                            "backgrounds/christmas_extra_3"};
    float x = -6;
    for (const char* art : extras) {
        // Local to the garland (its scale 1.6): standing in front of the hills, 10.5 root units
        // below it.
        engine::SpriteRenderer& extra = kit::makeSprite(world, &lights.gameObject(), "Extra", art,
                                                        {x, -6.56f, 0}, "Background", 4, 0.4f);
        extra.gameObject().setActive(false);
        changer.extraBGObjects.push_back(&extra.gameObject());
        x += 6;
    }
    scrolling(lights.gameObject(), 2.0f, 2, 1.6f);
    climbing(lights.gameObject(), kHillsClimb);
}

}  // namespace

ChangeBG& makeThemeTable(engine::World& world) {
    auto& table = world.createObject("ChangeBG").addComponent<ChangeBG>();
    table.changeBGClass = loadThemeTable(themeTableFile());
    return table;
}

engine::GameObject& buildThemedBackdrop(engine::World& world, float y) {
    engine::GameObject& root = world.createObject("Parallax");
    root.transform().setPosition({0, y, 0});
    root.transform().setLocalScale({2, 2, 1});
    auto& handler = root.addComponent<levelHandler>();
    for (const LayerSpec& l : kLayers) {
        engine::SpriteRenderer& r =
            layerSprite(world, root, l.name, {0, l.y, l.z}, l.order, l.tiles);
        engine::GameObject& o = r.gameObject();
        themed(o, handler, l.kind);
        if (l.speed > 0) scrolling(o, l.speed, l.tiles, l.height);
        climbing(o, l.climb);
    }
    // The flight's sky, high above the view of a ground run: two more cloud banks, turned and
    // shifted so they do not repeat the low one, paler with the height and slower. The higher
    // bank stays in the world: it is what the flight's view meets at its top.
    struct HighClouds {
        const char* name;
        float y, flip, alpha, speed, climb;
    };
    for (const HighClouds& c : {HighClouds{"Layer_clouds_high", 8.6f, -1.0f, 0.85f, 0.2f, 0.2f},
                                HighClouds{"Layer_clouds_highest", 12.6f, 1.0f, 0.7f, 0.12f, 0}}) {
        engine::SpriteRenderer& r = layerSprite(world, root, c.name, {0, c.y, 6.9f}, 0, 2);
        r.transform().setLocalScale({kLayerScale * c.flip, kLayerScale, 1});
        r.setColor(engine::Color{1, 1, 1, c.alpha});
        themed(r.gameObject(), handler, K::clouds);
        scrolling(r.gameObject(), c.speed, 2, 3.2f);
        climbing(r.gameObject(), c.climb);
    }
    buildEffects(world, root, handler);
    buildChristmasExtras(world, root, handler);
    return root;
}

levelHandler& themePlatformPool(engine::GameObject& spawner) {
    auto& handler = spawner.addComponent<levelHandler>();
    handler.pool = spawner.getComponent<framework::ObjectPooler>();
    return handler;
}

void makeThemed(engine::GameObject& picture, int layerKind) {
    auto& changer = picture.addComponent<ImageChanger>();
    changer.bgEnum = static_cast<K>(layerKind);
}

}  // namespace zoomaloo::scene
