#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

// A typical every-frame component: scrolls its object and keeps a little state.
struct Scroller : Behaviour<Scroller> {
    float speed = 1;
    float travelled = 0;
    void update() override {
        const float step = speed * time().deltaTime();
        travelled += step;
        Vec3 p = transform().localPosition();
        p.x -= step;
        if (p.x < -20) p.x += 40;
        transform().setLocalPosition(p);
    }
};

struct Ticker : Behaviour<Ticker> {
    int ticks = 0;
};

Routine pulse(Ticker* t) {
    for (;;) {
        ++t->ticks;
        co_await NextFrame{};
        co_await WaitForSeconds{0.05f};
        co_await WaitUntil{[t] { return t->ticks >= 0; }};
        co_await WaitWhile{[t] { return t->ticks < 0; }};
    }
}

// Waits, then starts itself again as a new routine (a firing loop): a fresh coroutine frame
// each time, taken from the routine frame pool.
Routine restartingLoop(Ticker* t) {
    co_await WaitForSeconds{0.1f};
    ++t->ticks;
    t->startRoutine(restartingLoop(t));
}

// A delayed call that schedules itself again, as a countdown or a retry loop does.
void reinvoke(Ticker* t) {
    t->invoke("RestartUpperPlatformSpawner", 0.05f, [t] {
        ++t->ticks;
        reinvoke(t);
    });
}

void populate(World& world, int objects) {
    for (int i = 0; i < objects; ++i) {
        GameObject& o = world.createObject("scroller");
        o.transform().setLocalPosition({static_cast<float>(i % 40) - 20, 0, 0});
        o.addComponent<Scroller>().speed = 1.0f + static_cast<float>(i % 7);
    }
}

// Reports the allocations made per timed frame; warm-up frames first fill every pool.
void runFrames(benchmark::State& state, World& world) {
    for (int i = 0; i < 240; ++i)
        world.step(kFrame);
    const std::uint64_t before = zoo_bench::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.step(kFrame);
        ++frames;
    }
    const std::uint64_t allocations = zoo_bench::allocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
    state.counters["objects"] = static_cast<double>(world.objectCount());
}

void BM_FrameEveryFrameComponents(benchmark::State& state) {
    World world;
    populate(world, static_cast<int>(state.range(0)));
    runFrames(state, world);
}
BENCHMARK(BM_FrameEveryFrameComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Everything timed at once: frame hooks, repeating calls and waiting routines.
void BM_FrameWithCallsAndRoutines(benchmark::State& state) {
    World world;
    populate(world, 10000);
    int calls = 0;
    for (int i = 0; i < 200; ++i) {
        Ticker& t = world.createObject("ticker").addComponent<Ticker>();
        t.startRoutine(pulse(&t));
        if (i >= 50 && i < 70) reinvoke(&t);
        if (i >= 70 && i < 100) t.startRoutine(restartingLoop(&t));
        if (i < 50)
            t.invokeRepeating("CheckDistance", 0.1f, 0.1f,
                              [&calls, &t, i] { calls += t.ticks > i; });
    }
    runFrames(state, world);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_FrameWithCallsAndRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
