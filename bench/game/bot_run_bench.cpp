// One frame of a run with the bot playing at the top speed: everything but drawing.
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "bench/support/alloc_counter.h"
#include "framework/core/game_manager.h"
#include "game/bot/bot_player.h"
#include "game/run/level_manager.h"
#include "support/game_world.h"

namespace {

using zoomaloo::LevelManager;

// ZOO_ALLOC_TRACE=1: every allocation in a frame that may be steady prints its call stack to
// stderr (addresses of this program resolve with addr2line -f -C -e bench_game_run); a frame
// that turns out to have loaded a scene is marked so that its stacks can be left out.
bool gTracing = false;
void printAllocationStack() {
    if (!gTracing) return;
    gTracing = false;  // backtrace itself must not come back here
    void* frames[32];
    const int n = backtrace(frames, 32);
    static const char kMark[] = "-- allocation\n";
    if (write(2, kMark, sizeof kMark - 1) < 0) return;
    backtrace_symbols_fd(frames, n, 2);
    gTracing = true;
}

bool playing() {
    auto* gm = framework::GameManager::instance();
    return gm && gm->status() == framework::GameStatus::GameInProgress;
}

void BM_BotRunFrameAtTopSpeed(benchmark::State& state) {
    zoomaloo::testing::GameWorld game("bench-bot");
    game.boot();
    zoomaloo::BotPlayer::enable(game.world());
    game.run(12);  // splash, loading, menu, into a run
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    std::int64_t steadyFrames = 0;
    // Frames of play itself (the run in progress before and after the frame), apart from the
    // menus and end screens the bot passes through between runs.
    std::uint64_t runAllocations = 0;
    std::int64_t runFrames = 0;
    double runSeconds = 0;
    // A run ending reloads the "Game" scene, which legitimately allocates; that frame and the two
    // after it (objects settling into the new scene) are left out of the steady-state figure.
    constexpr int kSettleFrames = 2;
    int lastLoadCount = game.world().scenes().loadCount();
    int framesSinceLoad = kSettleFrames;
    const bool trace = std::getenv("ZOO_ALLOC_TRACE") != nullptr;
    if (trace) {
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder now, not inside the hook
        zoo_bench::setAllocationHook(printAllocationStack);
    }
    for (auto _ : state) {
        if (LevelManager* lm = LevelManager::Instance) lm->Speed = lm->MaximumSpeed;
        const std::uint64_t before = zoo_bench::allocationCount();
        const bool playingBefore = playing();
        gTracing = trace && framesSinceLoad >= kSettleFrames;
        const auto started = std::chrono::steady_clock::now();
        game.frames(1);
        const auto ended = std::chrono::steady_clock::now();
        gTracing = false;
        const std::uint64_t made = zoo_bench::allocationCount() - before;
        const int loadCount = game.world().scenes().loadCount();
        if (loadCount != lastLoadCount) {
            if (trace) {
                static const char kLoad[] = "-- the frame above loaded a scene\n";
                [[maybe_unused]] const ssize_t written = write(2, kLoad, sizeof kLoad - 1);
            }
            lastLoadCount = loadCount;
            framesSinceLoad = 0;
        } else if (framesSinceLoad < kSettleFrames) {
            ++framesSinceLoad;
        } else {
            allocations += made;
            ++steadyFrames;
            if (playingBefore && playing()) {
                runAllocations += made;
                ++runFrames;
                runSeconds += std::chrono::duration<double>(ended - started).count();
            }
        }
        ++frames;
    }
    zoo_bench::setAllocationHook(nullptr);
    state.counters["allocs_per_frame"] =
        steadyFrames > 0 ? static_cast<double>(allocations) / static_cast<double>(steadyFrames)
                         : 0.0;
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["run_frames"] = static_cast<double>(runFrames);
    state.counters["run_frame_us"] =
        runFrames > 0 ? runSeconds * 1e6 / static_cast<double>(runFrames) : 0.0;
    state.counters["run_allocs_per_frame"] =
        runFrames > 0 ? static_cast<double>(runAllocations) / static_cast<double>(runFrames) : 0.0;
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotRunFrameAtTopSpeed)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
// The same run for a fixed number of frames, so that instruction counts under a profiler
// (valgrind --tool=callgrind ... --benchmark_filter=iterations) compare between builds.
BENCHMARK(BM_BotRunFrameAtTopSpeed)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
