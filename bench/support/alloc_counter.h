#pragma once

#include <cstdint>

namespace zoo_bench {

// Heap allocations made by this program since it started, counted by the replacement global
// operator new in alloc_counter.cpp (linked into each benchmark binary that reports them).
std::uint64_t allocationCount();

// Called on every counted allocation while set (null: none). It must not allocate itself; a
// benchmark uses it to print where steady-state allocations come from.
void setAllocationHook(void (*hook)());

}  // namespace zoo_bench
