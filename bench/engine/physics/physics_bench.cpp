// Physics step cost with 300 bodies in contact, and heap allocations per steady-state step.
//   build-<you>/bench/engine/physics/engine_physics_bench
// The counters report allocations per measured step (goal 0) and touching contacts.
#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;  // one fixed step per frame

// 300 boxes (a quarter of them balls when asked) dropped in a grid onto a walled platform. A
// single rolling ball keeps its whole island awake, so the mixed pile never sleeps.
struct Pile {
    // Members are initialised in the order they are declared, so the world must stay above the
    // physics reference, whose initialiser calls addSystem on it.
    World world;
    PhysicsWorld& physics = world.addSystem<PhysicsWorld>();
    // Stays null unless withPusher is set; frame() tests it before steering. The world owns the
    // object, so the pointer is only borrowed.
    Rigidbody2D* pusher = nullptr;

    // Builds the scene and then settles it, all before a caller reads the allocation counter, so
    // set-up and early pool growth stay out of the measured figures. Sleeping is configured before
    // the first body exists. The pusher is created ahead of the settling loop and therefore
    // already sweeps during it.
    Pile(bool sleep, bool circles, bool withPusher) {
        physics.box2d().SetAllowSleeping(sleep);
        GameObject& ground = world.createObject("Ground");
        ground.addComponent<BoxCollider2D>(Vec2{40, 1});
        for (float x : {-20.0f, 20.0f}) {
            GameObject& wall = world.createObject("Wall");
            wall.transform().setPosition({x, 10});
            wall.addComponent<BoxCollider2D>(Vec2{1, 20});
        }
        for (int i = 0; i < 300; ++i) {
            GameObject& o = world.createObject("Body");
            // Thirty columns by ten rows, 1.2 apart, which leaves gaps between bodies one unit
            // wide. Body 31 is column 1, row 1, at (-16.8, 2.7); the last, 299, starts at (16.8,
            // 12.3), still between the walls at -20 and 20.
            o.transform().setPosition({-18.0f + static_cast<float>(i % 30) * 1.2f,
                                       1.5f + static_cast<float>(i / 30) * 1.2f});
            o.addComponent<Rigidbody2D>();
            // With circles set, indices 0, 4, 8 and so on become balls: 75 of the 300.
            if (i % 4 == 0 && circles)
                o.addComponent<CircleCollider2D>(0.5f);
            else
                o.addComponent<BoxCollider2D>(Vec2{1, 1});
        }
        if (withPusher) {
            GameObject& p = world.createObject("Pusher");
            p.transform().setPosition({-15, 2});
            pusher = &p.addComponent<Rigidbody2D>(BodyType2D::Kinematic);
            p.addComponent<BoxCollider2D>(Vec2{1, 4});
        }
        for (int i = 0; i < 400; ++i)  // settle: 8 s of simulated time
            frame();
    }

    // Steers the pusher, if there is one, and advances the world by one step. Settling and
    // measuring both go through here, so the pusher keeps the same motion in both.
    void frame() {
        if (pusher) {
            // Sweeps back and forth through the pile, so that contacts keep changing.
            const float x = pusher->position().x;
            const float vx = pusher->velocity().x;
            // The direction of travel is part of the test so that the pusher turns once at each
            // end. Past x = 15 moving right it gets -6; if it is still beyond 15 on the next
            // frame, vx is already negative and nothing changes. Zero velocity covers the first
            // frame: it starts at -15, so it is sent right at 6.
            if (vx == 0 || (vx > 0 && x > 15) || (vx < 0 && x < -15))
                pusher->setVelocity({x > 0 ? -6.0f : 6.0f, 0});
        }
        world.step(kStep);
    }
};

// Call it after the timing loop, when state.iterations() holds the final count. The caller works
// out the allocation difference as an argument, so whatever the counters allocate in here is not
// included.
void report(benchmark::State& state, Pile& pile, long long allocations) {
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["contacts"] = pile.physics.contactCount();
    state.counters["bodies"] = pile.physics.bodyCount();
    int awake = 0;
    // Static bodies are left out, so the ground and walls do not raise the figure. A pile that has
    // gone fully to sleep reports 0, which explains a much cheaper step.
    for (const b2Body* b = pile.physics.box2d().GetBodyList(); b; b = b->GetNext())
        if (b->IsAwake() && b->GetType() != b2_staticBody) ++awake;
    state.counters["awake"] = awake;
}

// The two arguments are sleep and balls, in the order given to ArgNames; {1, 0} is a pile of boxes
// that may sleep.
void BM_RestingPile(benchmark::State& state) {
    Pile pile(state.range(0) != 0, state.range(1) != 0, false);
    const auto before = static_cast<long long>(zoo_bench::allocationCount());
    for (auto _ : state)
        pile.frame();
    report(state, pile, static_cast<long long>(zoo_bench::allocationCount()) - before);
}
BENCHMARK(BM_RestingPile)
    ->ArgNames({"sleep", "balls"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// Sleeping is off and the pusher is present, so contacts are made and broken throughout the run,
// unlike in the resting pile.
void BM_PushedPile(benchmark::State& state) {
    Pile pile(false, true, true);
    const auto before = static_cast<long long>(zoo_bench::allocationCount());
    for (auto _ : state)
        pile.frame();
    report(state, pile, static_cast<long long>(zoo_bench::allocationCount()) - before);
}
BENCHMARK(BM_PushedPile)->Unit(benchmark::kMicrosecond);

// A run's pools: pick-ups (static triggers) switched off and on again every frame while a
// character body runs through them, as platforms are recycled.
void BM_PooledPickups(benchmark::State& state) {
    World world;
    PhysicsWorld& physics = world.addSystem<PhysicsWorld>();
    GameObject& runner = world.createObject("Runner");
    runner.transform().setPosition({0, 0});
    auto& rb = runner.addComponent<Rigidbody2D>();
    // Without gravity the runner stays on y = 0, the row on which the pick-ups lie.
    rb.setGravityScale(0);
    runner.addComponent<BoxCollider2D>(Vec2{1, 2});
    std::vector<GameObject*> pickups;
    for (int i = 0; i < 60; ++i) {
        GameObject& p = world.createObject("Berry");
        // Sixty pick-ups share 20 positions from -10 to 9, so three lie on each spot: 0, 20 and 40
        // all start at x = -10.
        p.transform().setPosition({static_cast<float>(i % 20) - 10.0f, 0});
        p.addComponent<CircleCollider2D>(0.3f).setIsTrigger(true);
        pickups.push_back(&p);
    }
    // Counts recycled pick-ups and is never reset; the modulo operations wrap it. At five per
    // frame, a given pick-up comes round every 12 frames.
    std::size_t next = 0;
    auto frame = [&] {
        for (int k = 0; k < 5; ++k) {
            GameObject* p = pickups[next++ % pickups.size()];
            p->setActive(false);
            // next has already been incremented here, so pick-up 0 moves from -10 to -9. As 60 is
            // a multiple of 20, it gets that same x on later rounds. The move is made while the
            // object is inactive.
            p->transform().setPosition({static_cast<float>(next % 20) - 10.0f, 0});
            p->setActive(true);
        }
        // Back and forth across the row of pick-ups.
        const float x = runner.transform().position().x;
        if (x > 9) rb.setVelocity({-20, 0});
        // The zero test starts the runner on the first frame and restarts it if something stops
        // it. At speed 20 it covers 0.4 units per step.
        if (x < -9 || rb.velocity().x == 0) rb.setVelocity({20, 0});
        world.step(kStep);
    };
    // 200 warm-up frames recycle 1,000 pick-ups before the allocation count begins.
    for (int i = 0; i < 200; ++i)
        frame();
    const auto before = static_cast<long long>(zoo_bench::allocationCount());
    for (auto _ : state)
        frame();
    state.counters["allocs_per_step"] =
        static_cast<double>(static_cast<long long>(zoo_bench::allocationCount()) - before) /
        static_cast<double>(state.iterations());
    state.counters["bodies"] = physics.bodyCount();
}
BENCHMARK(BM_PooledPickups)->Unit(benchmark::kMicrosecond);

// Casts rays into a settled pile; the world is not stepped in the loop, so each iteration queries
// the same scene.
void BM_GroundRays(benchmark::State& state) {
    Pile pile(true, true, false);
    const std::uint32_t mask = kAllLayers;
    long long hits = 0;
    const auto before = static_cast<long long>(zoo_bench::allocationCount());
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // Spreads the rays from x = -19 to 18.62, inside the walls. Each starts at y = 30,
            // above the pile, and reaches down 50 units to y = -20.
            const float x = -19.0f + static_cast<float>(i) * 0.38f;
            if (pile.physics.raycast({x, 30}, {0, -1}, 50, mask)) ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
    // One iteration casts 100 rays, so dividing by the iterations gives the figure per hundred,
    // not per ray.
    state.counters["allocs_per_100_rays"] =
        static_cast<double>(static_cast<long long>(zoo_bench::allocationCount()) - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_GroundRays)->Unit(benchmark::kMicrosecond);

}  // namespace
