// One frame of a run with the bot playing at the top speed: everything but drawing.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/alloc_counter.h"
#include "framework/core/game_manager.h"
#include "game/bot/bot_player.h"
#include "game/run/level_manager.h"
#include "support/game_world.h"

namespace {

using zoomaloo::LevelManager;

void BM_BotRunFrameAtTopSpeed(benchmark::State& state) {
    zoomaloo::testing::GameWorld game("bench-bot");
    game.boot();
    zoomaloo::BotPlayer::enable(game.world());
    game.run(12);  // splash, loading, menu, into a run
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    std::int64_t steadyFrames = 0;
    // A run ending reloads the "Game" scene, which legitimately allocates; that frame and the two
    // after it (objects settling into the new scene) are left out of the steady-state figure.
    constexpr int kSettleFrames = 2;
    int lastLoadCount = game.world().scenes().loadCount();
    int framesSinceLoad = kSettleFrames;
    for (auto _ : state) {
        if (LevelManager* lm = LevelManager::Instance) lm->Speed = lm->MaximumSpeed;
        const std::uint64_t before = zoo_bench::allocationCount();
        game.frames(1);
        const std::uint64_t made = zoo_bench::allocationCount() - before;
        const int loadCount = game.world().scenes().loadCount();
        if (loadCount != lastLoadCount) {
            lastLoadCount = loadCount;
            framesSinceLoad = 0;
        } else if (framesSinceLoad < kSettleFrames) {
            ++framesSinceLoad;
        } else {
            allocations += made;
            ++steadyFrames;
        }
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        steadyFrames > 0 ? static_cast<double>(allocations) / static_cast<double>(steadyFrames)
                         : 0.0;
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotRunFrameAtTopSpeed)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
// The same run for a fixed number of frames, so that instruction counts under a profiler
// (valgrind --tool=callgrind ... --benchmark_filter=iterations) compare between builds.
BENCHMARK(BM_BotRunFrameAtTopSpeed)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
