/*
 * Replaces the global operator new and delete to count heap allocations. The new forms go through
 * allocate() or allocateAligned(), which call count() before asking the C library for memory, so a
 * failed request is counted too. Counter and hook are relaxed atomics: totals are exact across
 * threads but order no other memory.
 */
#include "bench/support/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialized, so allocations made by static constructors before main() are already
// counted.
std::atomic<std::uint64_t> gAllocations{0};
std::atomic<void (*)()> gHook{nullptr};

void count() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void (*hook)() = gHook.load(std::memory_order_relaxed)) hook();
}

void* allocate(std::size_t size) {
    count();
    // malloc(0) may return null, which would look like exhaustion here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    count();
    const auto a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at
    // alignment 32 become 51 / 32 * 32 = 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace zoo_bench {
std::uint64_t allocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}
void setAllocationHook(void (*hook)()) {
    gHook.store(hook, std::memory_order_relaxed);
}
}  // namespace zoo_bench

// Every global allocation form routes through the counter; frees are not counted.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The function is noexcept, so an escaping bad_alloc would terminate the program.
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
