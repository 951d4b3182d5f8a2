#pragma once

#include <cstdint>

namespace zoomaloo::testing {

// Heap allocations made through the global operator new while counting is on (the whole test
// program's operator new counts; nothing is counted while it is off).
class HeapCount {
  public:
    HeapCount();
    ~HeapCount();
    HeapCount(const HeapCount&) = delete;
    HeapCount& operator=(const HeapCount&) = delete;

    [[nodiscard]] std::uint64_t made() const;
};

}  // namespace zoomaloo::testing
