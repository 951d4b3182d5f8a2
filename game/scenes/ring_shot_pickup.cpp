#include "game/scenes/ring_shot_pickup.h"

#include "engine/core/world.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/run/level_manager.h"
#include "game/scenes/scene_kit.h"
#include "game/world/moving_object.h"

namespace zoomaloo::scene {

namespace {

// Turns its object about the view axis at a steady rate while it shows.
class Spin : public engine::Behaviour<Spin> {
  public:
    float DegreesPerSecond = 180;

    void update() override {
        engine::Vec3 a = transform().localEulerAngles();
        a.z += DegreesPerSecond * time().deltaTime();
        if (a.z >= 360) a.z -= 360;
        transform().setLocalEulerAngles(a);
    }
};

// Just right of the widest view, low enough for a hop and high enough to need a
// full jump from the ground (whose surface is at y -5.2).
constexpr engine::Vec3 kParkings[2] = {{27, -3.0f, 0}, {27, -0.6f, 0}};

}  // namespace

void makeSpecialPowerPickup(engine::World& world, LevelManager& level) {
    engine::GameObject& pickup = world.createObject("SpecialPowerObj");
    // Hidden before its parts are added: they are made (onCreate) with their settings when the
    // run controller first shows it.
    pickup.setActive(false);
    pickup.setTag("SpecialPowerObj");
    pickup.transform().setPosition(kParkings[0]);
    engine::SpriteRenderer& ring = kit::makeSprite(world, &pickup, "Ring", "effects/ring_of_fire",
                                                   {0, 0, 0}, "Default", 22, 0.46f);
    ring.gameObject().addComponent<Spin>();
    kit::makeSprite(world, &pickup, "Core", "effects/fireball_1", {0.1f, 0, 0}, "Default", 23,
                    0.62f);
    auto& trigger = pickup.addComponent<engine::CircleCollider2D>();
    trigger.setRadius(0.7f);
    trigger.setIsTrigger(true);
    // It comes in with the world, like the platforms.
    pickup.addComponent<MovingObject>().Speed = 10;
    level.SpecialPowerObject = &pickup;
    level.SpecialPowerSpawnPoint.assign(std::begin(kParkings), std::end(kParkings));
}

}  // namespace zoomaloo::scene
