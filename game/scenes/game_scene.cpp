// The "Game" scene: camera and backdrop, the three platform chains, the run controller with the
// framework's managers, the sound player and the interface.
#include "game/scenes/game_scene.h"

#include <spdlog/spdlog.h>

#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/audio/synth/sound_manifest.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/game_manager.h"
#include "framework/input/input_manager.h"
#include "framework/pools/object_pooler.h"
#include "game/assets.h"
#include "game/env/image_changer.h"
#include "game/env/level_handler.h"
#include "game/run/camera_movement.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/scenes/background_birds.h"
#include "game/scenes/creature_templates.h"
#include "game/scenes/hazard_templates.h"
#include "game/scenes/portal_screen.h"
#include "game/scenes/ring_shot_pickup.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/scenery_touches.h"
#include "game/scenes/themed_backdrop.h"
#include "game/shell/audio_manager.h"
#include "game/world/distance_spawner.h"
#include "game/world/moving_object.h"
#include "game/world/start_ground.h"

namespace zoomaloo {

namespace {

constexpr float kGroundY = -5.2f;  // the walking surface of the ground chain
// The lowest step of the floating platforms: its underside 3.45 above the ground leaves room for
// the Hoofling (1.85 tall) to jump a ground hazard (up to 1.4) beneath it, and its top stays
// within one jump.
constexpr float kUpperY = -0.9f;
constexpr float kCameraSize = 12.0f;  // half the view's height in world units
constexpr float kCameraY = 5.5f;      // the ground runs along the bottom of the view
// Right of the widest view (16:9 zoomed out to a half-height of 14 reaches x 24.9), so platforms
// appear off screen.
constexpr float kSpawnX = 27.0f;
// The backdrop's layers are drawn at twice their own size, so they fill the view from the ground
// up to the flight lanes; their local places keep the proportions of the art. The hills reach
// below the bottom of the view, so a hole in the ground shows them, not the sky.
constexpr float kBackdropScale = 2.0f;
constexpr float kBackdropY = kGroundY + 5.8f * kBackdropScale - 1.3f;

DistanceSpawner& makeSpawner(engine::World& world, const char* name, engine::Vec3 at) {
    engine::GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    return o.addComponent<DistanceSpawner>();
}

// The clip table from the sound manifest; clips are the synthesised sounds, named by recipe.
void fillClipTable(engine::World& world, AudioManager& audio) {
    auto* system = world.system<engine::AudioSystem>();
    const auto manifest = engine::synth::loadManifest(assetsDir() / "sounds" / "manifest.json");
    if (!manifest.ok()) {
        spdlog::error("sound table unreadable: {}", manifest.error);
        return;
    }
    for (const auto& entry : manifest.clips) {
        AudioManager::SoundsClips row;
        row.name = entry.type;
        row.clipType = static_cast<AudioManager::ClipType>(entry.value);
        for (const auto& file : entry.files) {
            const std::string stem = std::filesystem::path(file).stem().string();
            row.clips.push_back(system ? system->clips().find(stem) : nullptr);
        }
        audio.soundClips.push_back(std::move(row));
    }
}

}  // namespace

void buildGameScene(engine::World& world) {
    const kit::Layers layers = kit::defineLayers(world);
    const std::string env =
        scene::environmentName(static_cast<int>(Constants::Instance().currentEnvironment()));
    engine::GameObject& camera =
        kit::makeCamera(world, kCameraSize, engine::Color::rgba8(150, 215, 255));
    camera.transform().setPosition({0, kCameraY, -10});
    // The theme table first: every re-skinnable sprite looks it up when it is first activated.
    scene::makeThemeTable(world);
    scene::buildThemedBackdrop(world, kBackdropY);
    // Sky scenery: albatrosses in the normal and night skies, cloud penguins in snow and
    // christmas, standing on the hills or hanging from just below the top of the view.
    scene::makeSkyCreatureSpawners(world, kSpawnX + 3, kGroundY + 7.2f,
                                   kCameraY + kCameraSize - 0.8f);

    // The framework's managers and the run controller.
    engine::GameObject& levelObject = world.createObject("LevelManager");
    levelObject.addComponent<framework::GameManager>();
    auto& input = levelObject.addComponent<framework::InputManager>();
    auto& level = levelObject.addComponent<LevelManager>();
    engine::GameObject& soundObject = world.createObject("AudioManager");
    auto& audio = soundObject.addComponent<AudioManager>();
    fillClipTable(world, audio);

    engine::GameObject& start = world.createObject("StartingPosition");
    start.transform().setPosition({-7.0f, kGroundY + 0.05f, 0});
    level.StartingPosition = &start;
    // Reaches from behind the left edge of the widest view to past the farthest place a spawner
    // puts something (the sky creatures' spawner plus its largest gap), and above the flight
    // lanes, so nothing is recycled before it has crossed the screen.
    level.RecycleBounds = {{11, 12, 0}, {41, 30, 10}};
    // A fall below the ground's bottom ends the life; the highest jump off the top platforms stays
    // inside. The flight raises the top further (the interface builder).
    level.DeathBounds = {{0, 12, 0}, {26, 21.5f, 10}};
    level.AllHooflings = scene::makeHooflingTemplates(world, layers.player);
    // The backdrop's two birds (a checkpoint loops one) and the special-shot pick-up.
    scene::makeBackgroundBirds(world, level);
    scene::makeSpecialPowerPickup(world, level);

    // The ground the scene starts on, until the menu chain has come in from the right.
    {
        constexpr float kWidth = 2 * kSpawnX;  // from behind the left edge to the spawners
        engine::SpriteRenderer& r =
            kit::makeSprite(world, nullptr, "StartGround", "platforms/" + env + "_ground",
                            {kSpawnX - kWidth / 2, kGroundY, 0}, "Default", 5);
        r.setDrawMode(engine::SpriteRenderer::DrawMode::TiledHorizontal);
        r.setTiledWidth(kWidth);
        engine::GameObject& ground = r.gameObject();
        ground.setLayer(layers.ground);
        auto& box = ground.addComponent<engine::BoxCollider2D>();
        box.setSize({kWidth, 1.36f});
        box.setOffset({0, -0.68f});
        box.setFriction(0);
        ground.addComponent<MovingObject>().Speed = 10;
        scene::makeThemed(ground, static_cast<int>(BGChangerEnum::mid_2_platform));
        auto& themes = ground.addComponent<levelHandler>();
        themes.levelObj.push_back(ground.getComponent<ImageChanger>());
        ground.addComponent<StartGround>().levelHandler_ = &themes;
    }

    // Platform chains.
    {
        DistanceSpawner& menu = makeSpawner(world, "MenuPlatformSpawner", {kSpawnX, kGroundY, 0});
        auto& pool = menu.gameObject().addComponent<framework::SimpleObjectPooler>();
        pool.GameObjectToPool = &scene::makeMenuPlatformTemplate(world, env, layers.ground);
        // The chain reaches from the recycle box's left edge to the spawner: about 60 units.
        pool.PoolSize = 14;
        menu.OnlySpawnWhileGameInProgress = false;
        menu.GapOrigin = DistanceSpawner::GapOrigins::LastSpawnedObject;
        menu.MinimumGap = menu.MaximumGap = {0, 0, 0};
        level.menuPlatformSpawner = &menu;
        scene::themePlatformPool(menu.gameObject());
    }
    {
        DistanceSpawner& base = makeSpawner(world, "BasePlatformSpawner", {kSpawnX, kGroundY, 0});
        auto& pool = base.gameObject().addComponent<framework::SimpleObjectPooler>();
        pool.GameObjectToPool = &scene::makeGroundTemplate(world, env, layers.ground);
        // The chain reaches about 70 units, from the recycle box's left edge to the spawner.
        pool.PoolSize = 9;
        // The tutorial run (status BeforeGameStart) needs ground too; the switch decides.
        base.OnlySpawnWhileGameInProgress = false;
        base.GapOrigin = DistanceSpawner::GapOrigins::LastSpawnedObject;
        base.MinimumGap = base.MaximumGap = {0, 0, 0};
        level.basePlatformSpawner = &base;
        level.basePlatformDistanceSpawner = &base;
        scene::themePlatformPool(base.gameObject());
    }
    {
        DistanceSpawner& upper = makeSpawner(world, "PlatformSpawner", {kSpawnX, kUpperY, 0});
        auto& pool = upper.gameObject().addComponent<framework::MultipleObjectPooler>();
        for (const engine::GameObject* t :
             scene::makeFloatingPlatformTemplates(world, env, layers.ground))
            pool.Pool.push_back({t, 4, false, true});
        upper.OnlySpawnWhileGameInProgress = false;  // the tutorial switches it by steps
        upper.GapOrigin = DistanceSpawner::GapOrigins::Spawner;
        upper.MinimumGap = {3, 0, 0};
        upper.MaximumGap = {7, 0, 0};
        level.platformSpawner = &upper;
        scene::themePlatformPool(upper.gameObject());
    }

    input.characters = [&level]() -> const std::vector<framework::PlayableCharacter*>& {
        return level.CurrentPlayableCharacters;
    };
    input.onGameOverPress = [&level] { level.GameOverAction(); };
    input.onLifeLostPress = [&level] { level.LifeLostAction(); };

    scene::buildGameInterface(world, level);
    scene::buildPortalScreen(world, level);
    // The boss bee waits off screen until the run controller calls it every 1000 m.
    scene::makeBossBee(world, level);
    // The small living touches, on the templates before any pool copies them.
    scene::addSceneryTouches(world);

    // Widens the view while the character is high; on a large tablet it shifts the camera and
    // the boss bee once.
    engine::GameObject& rig = world.createObject("CameraRig");
    auto& cameraMovement = rig.addComponent<CameraMovement>();
    cameraMovement.camera = camera.getComponent<engine::Camera>();
    cameraMovement.bossBee = level.BossBee;
}

}  // namespace zoomaloo
