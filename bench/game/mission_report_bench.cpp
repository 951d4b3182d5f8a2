// The mission progress report, as the run calls it up to three times per physics step: cost per
// report and heap allocations per report (expected 0).
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "missions/mission_world.h"

namespace {

using zoomaloo::MissionData;
using T = MissionData::MissionTypes;

// `matching`: the report finds an open mission (the counting path); otherwise it is dropped.
void reportBench(benchmark::State& state, bool matching) {
    zoomaloo::testing::MissionWorld app("bench");
    zoomaloo::MissionManager& m = app.boot();
    // Targets no run reaches: the report never completes a mission (no store write).
    zoomaloo::testing::setMissions(m, zoomaloo::testing::open(T::Berries, 1e30f),
                                   zoomaloo::testing::open(T::FanCount, 1e30f),
                                   zoomaloo::testing::open(T::Distance, 1e30f));
    const T type = matching ? T::Distance : T::DoubleJump;
    const auto before = zoo_bench::allocationCount();
    for (auto _ : state) {
        m.checkAchievementProgress(type, 0.33f);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_report"] =
        benchmark::Counter(static_cast<double>(zoo_bench::allocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_ReportCounted(benchmark::State& state) {
    reportBench(state, true);
}
void BM_ReportDropped(benchmark::State& state) {
    reportBench(state, false);
}
BENCHMARK(BM_ReportCounted);
BENCHMARK(BM_ReportDropped);

}  // namespace
