#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace bench {

struct LoadOptions {
    int threads = 16;                   // one connection per thread, kept alive for the run
    std::int64_t maxRequests = 100000;  // the run stops at this many operations...
    std::chrono::milliseconds maxDuration{10000};  // ...or after this long, whichever comes first
};

struct LoadReport {
    std::string name;
    std::int64_t completed = 0;
    std::int64_t failed = 0;
    double seconds = 0;
    double opsPerSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
};

// One operation of a worker. `sequence` is the global operation number (0, 1, 2, ...); the
// worker uses it to pick players. Returns false when the operation failed.
using LoadOperation = std::function<bool(std::uint64_t sequence)>;

// Builds the operation of worker `index`, including its connection. Runs before the clock starts.
using LoadWorkerFactory = std::function<LoadOperation(int index)>;

// Closed-loop load: every thread runs its operation back to back, one request in flight per
// connection. Latency is measured per operation; failures count but are not in the percentiles.
LoadReport runLoad(const std::string& name, const LoadOptions& options,
                   const LoadWorkerFactory& makeWorker);

}  // namespace bench
