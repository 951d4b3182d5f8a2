#pragma once

#include <cstdint>
#include <string>

namespace bench {

// The synthetic population every store is seeded with, so that all of them hold the same board.
// Player i has a fixed starting score and a fixed set of friends; nothing here is random at run
// time, so two runs with the same count see the same data.
struct Population {
    std::int64_t players = 1000000;
    int friendsPerPlayer = 20;

    [[nodiscard]] static std::string deviceId(std::int64_t i) {
        return "bench-" + std::to_string(i);
    }
    // Scores spread over 0..9,999,999 with many ties, as real fan counts have.
    [[nodiscard]] static std::int64_t score(std::int64_t i) {
        std::uint64_t x = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull;
        x ^= x >> 29;
        return static_cast<std::int64_t>(x % 10000000ull);
    }
    // The k-th friend of player i (k < friendsPerPlayer); friendship is not symmetric here, which
    // is enough for the read cost we measure.
    [[nodiscard]] std::int64_t friendOf(std::int64_t i, int k) const {
        const std::int64_t stride = 7919 * (k + 1);
        return (i + stride) % players;
    }
    // Spreads operations over the players so that caches do not make every read a hit.
    [[nodiscard]] std::int64_t pick(std::uint64_t sequence) const {
        std::uint64_t x = (sequence + 1) * 0xBF58476D1CE4E5B9ull;
        x ^= x >> 31;
        return static_cast<std::int64_t>(x % static_cast<std::uint64_t>(players));
    }
};

}  // namespace bench
