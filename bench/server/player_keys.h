#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

// The synthetic population every store is seeded with, so that all of them hold the same board.
// Player i has a fixed starting score and a fixed set of friends; nothing here is random at run
// time, so two runs with the same count see the same data.
struct Population {
    std::int64_t players = 1000000;
    // Players 0..socialPlayers-1 have linked the social network; each has friendsPerPlayer
    // friends among them. Most players never link, so this is a small share.
    std::int64_t socialPlayers = 10000;
    int friendsPerPlayer = 20;
    // Players 0..activePlayers-1 (all of them social) play during the run: they submit scores
    // and read the boards around themselves. The HTTP run logs each of them in first.
    std::int64_t activePlayers = 2000;

    [[nodiscard]] static std::string deviceId(std::int64_t i) {
        return "bench-" + std::to_string(i);
    }
    [[nodiscard]] static std::string accountId(std::int64_t i);
    [[nodiscard]] static std::string socialUserId(std::int64_t i) {
        return "su" + std::to_string(i);
    }
    // Scores spread over 0..9,999,999 with many ties, as real fan counts have.
    [[nodiscard]] static std::int64_t score(std::int64_t i) {
        std::uint64_t x = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull;
        x ^= x >> 29;
        return static_cast<std::int64_t>(x % 10000000ull);
    }
    // The k-th friend of social player i (k < friendsPerPlayer), another social player. Seeded
    // both ways, so a player has up to twice as many friends as it names.
    [[nodiscard]] std::int64_t friendOf(std::int64_t i, int k) const {
        const std::int64_t stride = 7919 * (k + 1);
        return (i + stride) % socialPlayers;
    }
    // Spreads operations over `among` players so that caches do not make every read a hit.
    [[nodiscard]] static std::int64_t pick(std::uint64_t sequence, std::int64_t among) {
        std::uint64_t x = (sequence + 1) * 0xBF58476D1CE4E5B9ull;
        x ^= x >> 31;
        return static_cast<std::int64_t>(x % static_cast<std::uint64_t>(among));
    }
};

// Sixteen hex digits, like the server's own account ids.
inline std::string Population::accountId(std::int64_t i) {
    char text[24];
    std::snprintf(text, sizeof text, "B%015llX", static_cast<unsigned long long>(i));
    return text;
}

}  // namespace bench
