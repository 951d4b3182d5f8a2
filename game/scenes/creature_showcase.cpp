// The creature showcase: every creature and physics toy of the game in one view, driven by the
// same components and templates the run uses.
#include "game/scenes/creature_showcase.h"

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/characters/playable_character.h"
#include "framework/input/input_manager.h"
#include "framework/pools/object_pooler.h"
#include "game/scenes/creature_templates.h"
#include "game/scenes/scene_kit.h"
#include "game/world/enemies/albatross.h"
#include "game/world/spawner.h"

namespace zoomaloo {

namespace {

// Assembles the showcase from creature templates, then keeps it running with one component. The
// builder hands the director its templates and start positions, and every later respawn reuses
// them. Each frame the director first turns the held pointer into steering calls for the rider,
// then runs separate timers for the dragon, shark and rope. The input manager reads the director's
// character list through a callback, so a respawned dragon receives input without being registered
// again.
constexpr float kGroundY = -5.4f;  // the walking surface on the left
constexpr float kWaterX = 3.5f;    // where the ground ends and the water begins
constexpr float kWaterY = -5.0f;   // the water's wave crest
constexpr float kSeabedY = -7.3f;  // the ground under the water, just below the view
// The penguins' band: from the hills to a little below the top edge (7).
constexpr float kSkyBottomY = -2.2f;
constexpr float kSkyTopY = 6.2f;
constexpr float kViewRight = 12.5f;

void buildBackdrop(engine::World& world) {
    engine::GameObject& root = world.createObject("Backdrop");
    struct Layer {
        const char* sprite;
        float y;
        int order;
    };
    // Later orders cover earlier ones. The sky creatures share order 5 with the hills but stand at
    // z 0 instead of 5, so the trees must keep a higher order to stay in front of them.
    static constexpr Layer kLayers[] = {
        {"backgrounds/normal_sky", -7.2f, 0},   {"backgrounds/normal_planet", 2.5f, 1},
        {"backgrounds/normal_clouds", 0.8f, 2}, {"backgrounds/normal_mountains", -5.6f, 4},
        {"backgrounds/normal_hills", -5.9f, 5}, {"backgrounds/normal_trees", -5.6f, 6},
    };
    for (const Layer& l : kLayers)
        kit::makeSprite(world, &root, "Layer", l.sprite, {0, l.y, 5}, "Background", l.order, 1.6f);
}

void addGround(engine::World& world, int groundLayer) {
    constexpr float kLeft = -12.5f;
    // From -12.5 to 3.5 this is 16 units, which puts the sprite's centre at x = -4.5.
    constexpr float kWidth = kWaterX - kLeft;  // four ground slabs
    engine::SpriteRenderer& r = kit::makeSprite(world, nullptr, "Ground", "platforms/normal_ground",
                                                {kLeft + kWidth / 2, kGroundY, 0}, "Default", 5);
    r.setDrawMode(engine::SpriteRenderer::DrawMode::TiledHorizontal);
    r.setTiledWidth(kWidth);
    r.gameObject().setLayer(groundLayer);
    auto& box = r.gameObject().addComponent<engine::BoxCollider2D>();
    // The offset is half the height downwards, so the box's top edge lies exactly on the object's
    // y, the walking surface. Change both together.
    box.setSize({kWidth, 1.36f});
    box.setOffset({0, -0.68f});
    // The seabed: what a diving dragon finally meets.
    engine::GameObject& bed = world.createObject("Seabed");
    bed.setLayer(groundLayer);
    bed.transform().setPosition({(kWaterX + kViewRight) / 2, kSeabedY, 0});
    // The box is 11 wide around x = 8, from 2.5 to 13.5: it reaches one unit under the ground's
    // end and one past the view, leaving no gap to fall through.
    bed.addComponent<engine::BoxCollider2D>(engine::Vec2{kViewRight - kWaterX + 2, 0.6f},
                                            engine::Vec2{0, -0.3f});
}

void addCaption(engine::World& world) {
    engine::GameObject& canvas = engine::ui::makeCanvas(world, "ShowcaseCanvas", 10);
    // The escapes are the UTF-8 bytes of a middle dot. Keep a space after them, because a hex
    // escape swallows any hex digits that follow.
    engine::Text& t = engine::ui::makeText(
        canvas, "Caption",
        "Tap: the dragon flaps   \xC2\xB7   Hold on the rope: cut it   \xC2\xB7   Hold beside the "
        "albatross: steer it   \xC2\xB7   Dive the dragon onto the shark",
        {{0.5f, 0}, {0, 36}, {1860, 60}}, 32, engine::TextAnchor::MiddleCenter,
        engine::Color::white());
    t.setFontStyle(engine::Text::FontStyle::Bold);
    t.setRaycastTarget(false);
}

}  // namespace

namespace scene {

void buildCreatureShowcase(engine::World& world) {
    const kit::Layers layers = kit::defineLayers(world);
    kit::makeCamera(world, 7, engine::Color::rgba8(150, 215, 255));
    buildBackdrop(world);
    addGround(world, layers.ground);

    engine::GameObject& directorObject = world.createObject("CreatureShowcase");
    auto& director = directorObject.addComponent<CreatureShowcase>();
    auto& input = directorObject.addComponent<framework::InputManager>();
    // The explicit reference return type is needed: a deduced one would copy the vector. The
    // manager reads the live list on each call.
    input.characters = [&director]() -> const std::vector<framework::PlayableCharacter*>& {
        return director.characters;
    };

    // The template must be set before the spawn call, which silently does nothing without one. The
    // same holds for the dragon below.
    director.RopeTemplate = &makeRopeTemplate(world, 7);
    director.RopeStart = {-10.2f, 6.2f, 0};
    director.SpawnRope();

    director.DragonTemplate = &makeDragonTemplate(world, layers.player);
    director.DragonStart = {-6, 1.5f, 0};
    director.SpawnDragon();

    director.rider = &world.instantiate(makeAlbatrossRiderTemplate(world, layers.player),
                                        engine::Vec3{3.2f, 2.6f, 0});

    for (engine::Vec3 at :
         {engine::Vec3{-3.4f, 5.3f, 0}, engine::Vec3{6.4f, 5.1f, 0}, engine::Vec3{8.4f, 6.0f, 0}})
        world.instantiate(makeAlbatrossTemplate(world), at);

    // Penguins come from their pool through a spawner, which places them with its spawn-complete
    // event: the low one stands on the ground, the high ones hang from the top of the view.
    {
        engine::GameObject& o = world.createObject("PenguinSpawner");
        auto& pool = o.addComponent<framework::SimpleObjectPooler>();
        pool.GameObjectToPool = &makeCloudPenguinTemplate(world, kSkyBottomY, kSkyTopY);
        // One penguin for each position below. The pool may not grow, so another position needs a
        // larger size.
        pool.PoolSize = 3;
        pool.PoolCanExpand = false;
        auto& spawner = o.addComponent<Spawner>();
        spawner.OnlySpawnWhileGameInProgress = false;
        // The band's middle is (-2.2 + 6.2) / 2 = 2: a spawn height of -3 falls below it and 5
        // above it, which decides between standing and hanging.
        for (engine::Vec3 at :
             {engine::Vec3{-1.6f, -3, 0}, engine::Vec3{0.9f, 5, 0}, engine::Vec3{10.9f, 5, 0}})
            spawner.Spawn(at, true);
    }

    // The width is 12.5 - 3.5 + 0.5 = 9.5, so the water runs half a unit past the right edge of
    // the view.
    world.instantiate(makeWaterSurfaceTemplate(world, kViewRight - kWaterX + 0.5f),
                      engine::Vec3{kWaterX, kWaterY, 0});
    director.shark =
        &world.instantiate(makeWatersharkTemplate(world), engine::Vec3{8.2f, kWaterY + 0.45f, 0});
    addCaption(world);
}

}  // namespace scene

// Replaces the current dragon, if there is one. The character list is rebuilt in the same call, so
// it does not keep a pointer to the destroyed dragon.
void CreatureShowcase::SpawnDragon() {
    if (!DragonTemplate) return;
    if (dragon) world().destroy(dragon);
    dragon = &world().instantiate(*DragonTemplate, DragonStart);
    characters.clear();
    if (auto* c = dragon->getComponent<framework::PlayableCharacter>()) characters.push_back(c);
    dragonDownFor_ = 0;
}

void CreatureShowcase::SpawnRope() {
    if (!RopeTemplate) return;
    if (rope) world().destroy(rope);
    rope = &world().instantiate(*RopeTemplate, RopeStart);
    ropeDownFor_ = 0;
}

// Each timer adds up frame time only while its condition holds and drops to zero otherwise, so a
// brief touch of the ground does not trigger a respawn.
void CreatureShowcase::update() {
    const float dt = time().deltaTime();
    steer();
    if (dragon) {
        const auto* c = dragon->getComponent<framework::PlayableCharacter>();
        dragonDownFor_ = c && c->grounded() ? dragonDownFor_ + dt : 0;
        if (dragonDownFor_ > RestoreAfter) SpawnDragon();
    }
    if (shark) {
        // The shark is hidden rather than destroyed, so the same object is switched on again. Its
        // timer returns to zero on the next update that finds it active.
        sharkGoneFor_ = shark->activeSelf() ? 0 : sharkGoneFor_ + dt;
        if (sharkGoneFor_ > RestoreAfter) shark->setActive(true);
    }
    if (rope) {
        const engine::GameObject* weight = rope->find("Weight");
        // The weight's circle has radius 0.45 and sits 0.08 low, so at rest on the ground its
        // centre is near -4.87, under the limit of -4.2. Without a child of this name the rope
        // counts as not landed.
        const bool landed = weight && weight->transform().position().y < kGroundY + 1.2f;
        ropeDownFor_ = landed ? ropeDownFor_ + dt : 0;
        // Half as long again as the others: 3 seconds with the default setting.
        if (ropeDownFor_ > RestoreAfter * 1.5f) SpawnRope();
    }
}

// Turns a held pointer into paired start and end calls on the albatross. A missing input service
// or a released pointer gives 0, which ends a turn in progress.
void CreatureShowcase::steer() {
    auto* bird = rider ? rider->getComponent<AlbatrossController>() : nullptr;
    if (!bird) return;
    const auto* input = engine::findService<engine::Input>(world());
    int want = 0;
    if (input && input->pointerHeld()) {
        const engine::Vec2 p = input->pointerWorldPosition();
        const engine::Vec3 at = rider->transform().position();
        // Reach is limited only vertically. With the bird at (3.2, 2.6), a pointer at (5, 1) is
        // 1.6 away in height and 1.8 to the side, so it steers right. The 0.3 dead zone stops the
        // bird from flipping direction around the pointer.
        if (std::abs(p.y - at.y) < SteerReach && std::abs(p.x - at.x) > 0.3f)
            want = p.x > at.x ? 1 : -1;
    }
    // Calls go out only on a change. The old direction ends before the new one starts: going from
    // -1 to 1 calls LeftEnd, then RightStart.
    if (want == steering_) return;
    if (steering_ < 0) bird->LeftEnd();
    if (steering_ > 0) bird->RightEnd();
    if (want < 0) bird->LeftStart();
    if (want > 0) bird->RightStart();
    steering_ = want;
}

void CreatureShowcase::inspect(engine::Inspector& in) {
    in.field("dragon", dragon);
    in.field("rider", rider);
    in.field("shark", shark);
    in.field("rope", rope);
    in.field("SteerReach", SteerReach);
    in.field("RestoreAfter", RestoreAfter);
    in.field("DragonTemplate", DragonTemplate);
    in.field("RopeTemplate", RopeTemplate);
    in.field("DragonStart", DragonStart);
    in.field("RopeStart", RopeStart);
    in.field("characters", characters);
    // These operations share the respawn path of update, so they also reset the matching timer.
    in.op("SpawnDragon", [this] { SpawnDragon(); });
    in.op("SpawnRope", [this] { SpawnRope(); });
}

}  // namespace zoomaloo
