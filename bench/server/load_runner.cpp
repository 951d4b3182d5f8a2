/*
 * Runs one operation from several threads and turns the timings into throughput and percentiles.
 * Workers build their operations, then meet the calling thread at the first barrier; it sets the
 * start and deadline before the second barrier releases them. Each worker then draws tickets from
 * a shared counter until the request limit or the deadline. Latencies go into one list per worker
 * and are merged after the join.
 */
#include "bench/server/load_runner.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

namespace bench {
namespace {

// Expects ascending input and truncates the index: with 4 samples, 0.50 gives 1.5, so element 1.
// No samples gives 0.
double percentileMs(const std::vector<std::int64_t>& sortedNs, double fraction) {
    if (sortedNs.empty()) return 0;
    const auto index =
        static_cast<std::size_t>(fraction * static_cast<double>(sortedNs.size() - 1));
    return static_cast<double>(sortedNs[index]) / 1e6;
}

}  // namespace

LoadReport runLoad(const std::string& name, const LoadOptions& options,
                   const LoadWorkerFactory& makeWorker) {
    using Clock = std::chrono::steady_clock;
    // Zero or a negative count still runs one worker, which also keeps the division by threads
    // below valid.
    const int threads = std::max(1, options.threads);

    std::atomic<std::int64_t> tickets{0};
    std::atomic<std::int64_t> failed{0};
    std::vector<std::vector<std::int64_t>> latencies(threads);
    Clock::time_point started;
    Clock::time_point deadline;
    // The extra place is for the calling thread.
    std::barrier ready(threads + 1);
    std::barrier go(threads + 1);
    std::atomic<bool> setupFailed{false};

    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            LoadOperation op;
            try {
                op = makeWorker(t);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s: worker %d set-up failed: %s\n", name.c_str(), t,
                             e.what());
                // The worker carries on to both barriers with an empty op; leaving here would
                // block everyone else waiting there.
                setupFailed = true;
            }
            auto& mine = latencies[t];
            // An even share plus slack, 100000 / 16 + 16 = 6266, so that growing the list seldom
            // disturbs the timed loop.
            mine.reserve(static_cast<std::size_t>(options.maxRequests / threads + 16));
            ready.arrive_and_wait();
            go.arrive_and_wait();
            if (!op) return;
            for (;;) {
                const Clock::time_point before = Clock::now();
                // Checked only between operations, so a request in flight finishes after the
                // deadline and the measured seconds can exceed maxDuration.
                if (before >= deadline) break;
                // Relaxed order is enough: the tickets only need to be unique, and they order no
                // other data.
                const std::int64_t ticket = tickets.fetch_add(1, std::memory_order_relaxed);
                if (ticket >= options.maxRequests) break;
                bool ok = false;
                try {
                    ok = op(static_cast<std::uint64_t>(ticket));
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "%s: worker %d: %s\n", name.c_str(), t, e.what());
                    failed.fetch_add(1, std::memory_order_relaxed);
                    break;  // the connection is gone; this worker stops
                }
                const auto ns =
                    std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - before)
                        .count();
                if (ok) {
                    mine.push_back(ns);
                } else {
                    failed.fetch_add(1, std::memory_order_relaxed);
                }
            }
        });
    }
    ready.arrive_and_wait();
    started = Clock::now();
    // Written while the workers wait at go, whose release makes the value visible to them.
    deadline = started + options.maxDuration;
    go.arrive_and_wait();
    for (auto& thread : pool)
        thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();

    std::vector<std::int64_t> all;
    for (auto& list : latencies)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());

    LoadReport report;
    report.name = name;
    report.completed = static_cast<std::int64_t>(all.size());
    report.failed = failed.load();
    report.seconds = seconds;
    report.opsPerSecond = seconds > 0 ? static_cast<double>(all.size()) / seconds : 0;
    report.p50Ms = percentileMs(all, 0.50);
    report.p99Ms = percentileMs(all, 0.99);
    // When set-up failed and nothing completed, at least one failure is reported, so the line
    // can't read as zero completed and zero failed.
    if (setupFailed && all.empty()) report.failed = std::max<std::int64_t>(report.failed, 1);
    return report;
}

}  // namespace bench
