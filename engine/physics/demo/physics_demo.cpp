/*
 * Builds a small scene under one root object: a platform with a wall at each end and 36 dynamic
 * bodies starting in a grid above it. Each body carries a behaviour that remembers its start
 * position and puts it back there after a fall. The physics system is added first if the world
 * lacks one.
 */
#include "engine/physics/demo/physics_demo.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::demo {

namespace {

// Puts its object back above the platform once it has fallen out of the world: the transform is
// moved by code and the body follows at the next step.
class DropAgain : public Behaviour<DropAgain> {
  public:
    DropAgain() = default;
    DropAgain(Vec3 start) : start_(start) {}

    void fixedUpdate() override {
        if (transform().position().y > -20) return;
        transform().setPosition(start_);
        // Without this the body would come back at the speed it had gained while falling.
        if (auto* rb = getComponent<Rigidbody2D>()) rb->setVelocity({0, 0});
    }

  private:
    Vec3 start_;
};

}  // namespace

GameObject& buildPhysicsDemo(World& world) {
    if (!world.system<PhysicsWorld>()) world.addSystem<PhysicsWorld>();
    const int ground = world.layers().define("Ground");

    GameObject& root = world.createObject("PhysicsDemo");
    GameObject& platform = world.createObject("Platform", &root);
    // A negative index from define means there is no such layer to use; the platform then goes on
    // layer 0.
    platform.setLayer(ground >= 0 ? ground : 0);
    platform.transform().setPosition({0, -4});
    platform.addComponent<BoxCollider2D>(Vec2{16, 1});
    // The platform spans x -8 to 8, so walls 1 wide centred at 8.5 stand just beyond its ends; at
    // local y 2.5 and 4 high, their lower edge meets its top at 0.5.
    for (float x : {-8.5f, 8.5f}) {
        GameObject& wall = world.createObject("Wall", &platform);
        wall.transform().setLocalPosition({x, 2.5f});
        wall.addComponent<BoxCollider2D>(Vec2{1, 4});
    }

    // Four rows of nine: x runs from -6 to 6, y from 2 to 6.8. Nine is a multiple of three, so
    // each column holds a single shape.
    for (int i = 0; i < 36; ++i) {
        const Vec3 start{-6.0f + static_cast<float>(i % 9) * 1.5f,
                         2.0f + static_cast<float>(i / 9) * 1.6f, 0};
        GameObject& body = world.createObject(i % 3 == 0 ? "Ball" : "Crate", &root);
        body.transform().setPosition(start);
        body.transform().setEulerAngles({0, 0, static_cast<float>(i * 17 % 90)});
        body.addComponent<Rigidbody2D>();
        if (i % 3 == 0)
            body.addComponent<CircleCollider2D>(0.45f).setBounciness(0.4f);
        else if (i % 3 == 1)
            body.addComponent<BoxCollider2D>(Vec2{0.9f, 0.9f});
        else
            body.addComponent<CapsuleCollider2D>(Vec2{0.6f, 1.2f});
        body.addComponent<DropAgain>(start);
    }
    return root;
}

}  // namespace engine::demo
