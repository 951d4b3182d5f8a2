#include "heap_count.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> gMade{0};
std::atomic<int> gCounting{0};
// ZOO_ALLOC_TRACE=1: each counted allocation prints its call stack to stderr (resolve the
// addresses with addr2line -f -C -e game_tests).
bool gTrace = false;
thread_local bool gInTrace = false;

void traceAllocation() {
    if (!gTrace || gInTrace) return;
    gInTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char kMark[] = "-- allocation\n";
    if (write(2, kMark, sizeof kMark - 1) >= 0) backtrace_symbols_fd(frames, n, 2);
    gInTrace = false;
}
}  // namespace

// GCC cannot see that this new and delete pair up through malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed) > 0) {
        gMade.fetch_add(1, std::memory_order_relaxed);
        traceAllocation();
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace zoomaloo::testing {

HeapCount::HeapCount() {
    gTrace = std::getenv("ZOO_ALLOC_TRACE") != nullptr;
    if (gTrace) {
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder now, not inside a counted allocation
    }
    gMade.store(0);
    gCounting.fetch_add(1);
}

HeapCount::~HeapCount() {
    gCounting.fetch_sub(1);
}

std::uint64_t HeapCount::made() const {
    return gMade.load();
}

}  // namespace zoomaloo::testing
