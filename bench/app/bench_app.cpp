// Application benchmarks. Run from the build folder; the window benchmark needs a display
// (xvfb-run -a -s "-screen 0 1280x720x24" bench/app/bench_app when there is none).
//   ColdStartWindow/warm:0  empty data folder: sprites rasterised, sounds rendered
//   ColdStartWindow/warm:1  second start: sprites and sounds from the disk caches
//   (time: to the menu's first interactive frame; counter first_frame_ms: to the first frame)
//   HeadlessSimulation      one minute of game time (menu idle, or playing), sim_per_wall
//   SteadyStateAllocations  heap allocations per frame after a warm-up, counter allocs_per_frame
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <regex>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/scenario/dump.h"
#include "app/session.h"
#include "bench/support/alloc_counter.h"
#include "engine/core/world.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("zoomaloo_bench_" + std::to_string(getpid()) + name);
    return p;
}

struct StartTimes {
    double firstFrame = -1;  // the splash's first frame
    double ready = -1;       // the first interactive frame of the menu
};

double loggedMs(const std::string& log, const char* what) {
    std::smatch m;
    if (!std::regex_search(log, m, std::regex(std::string(" info ") + what + " in ([0-9]+) ms")))
        return -1;
    return std::stod(m[1].str());
}

// Runs the window build past its first interactive frame and reads the times it logs.
StartTimes coldStart(const fs::path& dataDir) {
    const fs::path err = dataDir.string() + ".stderr";
    const std::string cmd = std::string("'") + ZOOMALOO_BINARY + "' --data-dir '" +
                            dataDir.string() + "' --until 12 --log-level info 2> '" + err.string() +
                            "' > /dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    return {loggedMs(text.str(), "first frame"), loggedMs(text.str(), "ready")};
}

void ColdStartWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const bool warm = state.range(0) == 1;
    const fs::path dir = scratch(warm ? "_warm" : "_first");
    if (warm) {
        fs::remove_all(dir);
        coldStart(dir);  // fills the sprite and sound caches
    }
    double firstFrame = 0;
    int runs = 0;
    for (auto _ : state) {
        if (!warm) fs::remove_all(dir);
        const StartTimes t = coldStart(dir);
        if (t.ready < 0) {
            state.SkipWithError("the game did not report ready");
            break;
        }
        firstFrame += t.firstFrame;
        ++runs;
        state.SetIterationTime(t.ready / 1000.0);
    }
    state.counters["first_frame_ms"] = runs ? firstFrame / runs : 0;
    fs::remove_all(dir);
}
BENCHMARK(ColdStartWindow)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"warm"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Headless; with `playing`, a script presses play on the menu and then taps every 0.7 s, so the
// measured minute is a run (jumps, platforms, pick-ups) rather than the idle menu.
app::Options headless(const fs::path& dir, bool playing) {
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.logLevel = spdlog::level::err;
    o.until = 1e9;
    if (playing) {
        fs::create_directories(dir);
        std::ofstream script(dir / "play.txt");
        // A player past the tutorials, so play starts a real run.
        script << R"(0 set-string PlayerData {"IsTutorialDone":true,"IsUITutorialDone":true})"
               << "\n10 click PlayButton\n";
        for (int i = 0; i < 400; ++i)
            script << 11 + 0.7 * i << " tap\n";
        o.script = dir / "play.txt";
    }
    return o;
}

std::string where(const app::Session& session) {
    const std::string status = app::gameStatusText();
    return session.world().scenes().activeScene() + (status.empty() ? "" : " " + status);
}

void HeadlessSimulation(benchmark::State& state) {
    const fs::path dir = scratch("_sim");
    app::Session session(headless(dir, state.range(0) == 1));
    if (session.start() != 0) {
        state.SkipWithError("session did not start");
        return;
    }
    for (int i = 0; i < 11 * 60; ++i)  // past the splash and, when playing, into the run
        session.step();
    constexpr int kFrames = 60 * 60;  // one minute of game time at the fixed step
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        const double before = session.world().time().unscaledTime();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i)
            session.step();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += session.world().time().unscaledTime() - before;
    }
    state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0;
    state.counters["objects"] = static_cast<double>(session.world().objectCount());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetLabel(where(session));
    fs::remove_all(dir);
}
BENCHMARK(HeadlessSimulation)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"playing"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void SteadyStateAllocations(benchmark::State& state) {
    const fs::path dir = scratch("_alloc");
    app::Session session(headless(dir, state.range(0) == 1));
    if (session.start() != 0) {
        state.SkipWithError("session did not start");
        return;
    }
    for (int i = 0; i < 20 * 60; ++i)  // into the run, pools filled, caches warm
        session.step();
    // Playing: only frames that start and end inside a run count (a death reloads the scene,
    // which allocates by design). In the menu every frame counts.
    const bool playing = state.range(0) == 1;
    const auto counts = [playing] { return !playing || app::gameStatusText() == "GameInProgress"; };
    constexpr int kFrames = 600;
    std::uint64_t counted = 0, frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const bool before = counts();
            const std::uint64_t start = zoo_bench::allocationCount();
            session.step();
            if (before && counts()) {
                counted += zoo_bench::allocationCount() - start;
                ++frames;
            }
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(counted) / static_cast<double>(frames) : 0;
    state.SetLabel(where(session));
    fs::remove_all(dir);
}
BENCHMARK(SteadyStateAllocations)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"playing"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
