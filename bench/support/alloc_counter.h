#pragma once

#include <cstdint>

namespace zoo_bench {

// Heap allocations made by this program since it started, counted by the replacement global
// operator new in alloc_counter.cpp (linked into each benchmark binary that reports them).
std::uint64_t allocationCount();

}  // namespace zoo_bench
