/*
 * Measures what a world frame costs while many tweens run, and how many heap allocations it makes.
 * Each benchmark adds a TweenSystem to a fresh world, starts its tweens and hands the world to
 * runFrames, which warms it up before timing single steps. One case keeps a fixed set of endless
 * tweens going; the other uses short ones whose completion callbacks start the next. The system
 * has to be in the world before runFrames, which reads the active count from it at the end.
 */
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

void runFrames(benchmark::State& state, World& world) {
    // 240 frames are 4 seconds of simulated time, more than the longest start delay (0.8 s) and
    // the longest single loop (2 s) used below.
    for (int i = 0; i < 240; ++i)
        world.step(kFrame);
    const std::uint64_t before = zoo_bench::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.step(kFrame);
        ++frames;
    }
    const std::uint64_t allocations = zoo_bench::allocationCount() - before;
    // The fallback to 1 avoids dividing by zero when the timed loop makes no pass.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
    state.counters["tweens"] = static_cast<double>(world.system<TweenSystem>()->activeCount());
}

// Bobbing pickups, pulsing icons and a fading tint: looping tweens that never end.
void BM_FrameRunningTweens(benchmark::State& state) {
    World world;
    world.addSystem<TweenSystem>(world, 2048);
    const int n = static_cast<int>(state.range(0));
    // One tint for each object that reaches the default case. Those have i = 4k + 3, so i / 4
    // stays in range: with n = 1000 the last is 999, index 249 of 250.
    std::vector<Color> tints(static_cast<std::size_t>(n) / 4);
    int updates = 0;
    for (int i = 0; i < n; ++i) {
        GameObject& o = world.createObject("pickup");
        Transform& t = o.transform();
        // Only the first case uses this. Its i is a multiple of 4, so the delays are 0, 0.2, 0.4,
        // 0.6 or 0.8 s and the bobbing is out of step.
        const float offset = static_cast<float>(i % 10) * 0.1f;
        switch (i % 4) {
            case 0:
                tween::moveLocalY(t, 1, 0.5f)
                    .setLoops(-1, LoopType::PingPong)
                    .setEase(Ease::InOutSine)
                    .setDelay(offset);
                break;
            case 1:
                tween::scaleTo(t, 1.2f, 0.8f)
                    .setLoops(-1, LoopType::PingPong)
                    .setEase(Ease::OutBack);
                break;
            case 2:
                tween::rotateBy(t, 360, 2)
                    .setLoops(-1, LoopType::Incremental)
                    .setEase(Ease::Linear);
                break;
            default:
                tween::alphaTo(o, tints[static_cast<std::size_t>(i / 4)], 0, 0.5f)
                    .setLoops(-1, LoopType::PingPong)
                    .setUnscaled()
                    .onUpdate([&updates](float) { ++updates; });
                break;
        }
    }
    runFrames(state, world);
    benchmark::DoNotOptimize(updates);
}
BENCHMARK(BM_FrameRunningTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Steady churn: short tweens that finish and are replaced from their complete callbacks, so the
// pool hands out and takes back records every frame.
void BM_FrameTweenChurn(benchmark::State& state) {
    World world;
    world.addSystem<TweenSystem>(world, 2048);
    // A named function is needed because the callback has to call it again. go() only registers a
    // tween and returns; the next call comes on completion, so the chain does not nest here. The
    // transform is captured by reference, so its object must outlive the chain.
    struct Restart {
        static void go(Transform& t, int i) {
            tween::moveLocalX(t, static_cast<float>(i % 5),
                              0.1f + 0.01f * static_cast<float>(i % 7))
                .onComplete([&t, i] { go(t, i + 1); });
        }
    };
    // Different starting values of i spread the durations from 0.10 to 0.16 s, so the tweens do
    // not all finish on one frame: i = 6 takes 0.16 s and i = 7 is back at 0.10 s.
    for (int i = 0; i < 1000; ++i)
        Restart::go(world.createObject("churn").transform(), i);
    runFrames(state, world);
}
BENCHMARK(BM_FrameTweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
