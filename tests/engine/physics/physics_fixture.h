/*
 * Shared base for physics tests: it owns a world with a PhysicsWorld system, steps it through a
 * headless driver, and builds common objects with their colliders. Contact hooks on a Recorder
 * append strings to the fixture's log, and tests compare those strings by exact match. A Recorder
 * reports there once record() has given it the log, so call that before the contact of interest.
 * Tests set up a scene and then call run() to let simulated time pass.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace physics_test {

using namespace engine;

// Writes every contact hook into a shared log as "<receiver>:<kind>:<other>".
struct Recorder : Behaviour<Recorder> {
    std::vector<std::string>* log = nullptr;
    std::string tagName;  // tells two recorders on one object apart
    std::function<void(Collider&)> onEnter;
    std::function<void(const Collision&)> onHit;

    // A null log skips the write, but onEnter and onHit still run. The tag goes right after the
    // receiver's name: "Crate" tagged "#2" gives "Crate#2:hit:Ground".
    void write(const char* kind, const GameObject& other) {
        if (log) log->push_back(gameObject().name() + tagName + ":" + kind + ":" + other.name());
    }
    void onTriggerEnter(Collider& other) override {
        write("enter", other.gameObject());
        if (onEnter) onEnter(other);
    }
    void onTriggerExit(Collider& other) override { write("exit", other.gameObject()); }
    void onCollisionEnter(const Collision& c) override {
        write("hit", *c.gameObject);
        if (onHit) onHit(c);
    }
    void onCollisionExit(const Collision& c) override { write("unhit", *c.gameObject); }
};

// One fixed step per frame (0.02 s), gravity on.
class PhysicsTest : public ::testing::Test {
  protected:
    std::vector<std::string> log;  // outlives the world: teardown may still report exits
    World world;
    // Members initialise in declaration order, so world has to stay above this reference and the
    // driver.
    PhysicsWorld& physics = world.addSystem<PhysicsWorld>();
    HeadlessDriver driver{world, 0.02f};

    GameObject& ground(Vec2 at = {0, 0}, Vec2 size = {20, 1}) {
        GameObject& g = world.createObject("Ground");
        g.transform().setPosition(at);
        // No Rigidbody2D, so this stays static. With the defaults its top is at y = 0.5, and a 1
        // by 1 box rests on it with its centre at y = 1.
        g.addComponent<BoxCollider2D>(size);
        return g;
    }
    // A dynamic box; `gravity` false makes it drift at its set velocity.
    GameObject& box(const std::string& name, Vec2 at, bool gravity = true, Vec2 size = {1, 1}) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        auto& rb = o.addComponent<Rigidbody2D>();
        if (!gravity) rb.setGravityScale(0);
        o.addComponent<BoxCollider2D>(size);
        return o;
    }
    GameObject& triggerZone(const std::string& name, Vec2 at, Vec2 size = {2, 2}) {
        GameObject& z = world.createObject(name);
        z.transform().setPosition(at);
        z.addComponent<BoxCollider2D>(size).setIsTrigger(true);
        return z;
    }
    Recorder& record(GameObject& o, std::string tagName = {}) {
        auto& r = o.addComponent<Recorder>();
        r.log = &log;
        r.tagName = std::move(tagName);
        return r;
    }
    // Compares whole entries, so a tagged recorder's entries count only if the string includes the
    // tag.
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    void run(float seconds) { driver.runFor(seconds); }
};

}  // namespace physics_test
