#pragma once

#include <cassert>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <string_view>
#include <utility>

#include "engine/random/pcg32.h"

namespace engine {

// A seedable random source with the game's conventions: whole numbers from [min, max), fractions
// from [min, max] inclusive. The same seed and stream give the same numbers everywhere (our own
// generator and arithmetic, no std distributions, whose output differs between libraries).
// Not thread-safe: one instance per thread, or the main thread only for the global one.
class Random {
  public:
    static constexpr std::uint64_t kDefaultSeed = 0x5eed;

    constexpr explicit Random(std::uint64_t seed = kDefaultSeed, std::uint64_t stream = 0) noexcept
        : seed_(seed), stream_(stream), gen_(seed, stream) {}

    // Restarts the sequence as if freshly constructed with these values.
    void reseed(std::uint64_t seed, std::uint64_t stream = 0) noexcept {
        *this = Random(seed, stream);
    }

    [[nodiscard]] std::uint64_t seed() const noexcept { return seed_; }
    [[nodiscard]] std::uint64_t streamId() const noexcept { return stream_; }

    // An independent source keyed by name, derived from this one's seed (not its position), so
    // that a subsystem drawing more or fewer numbers never shifts another subsystem's sequence.
    [[nodiscard]] Random stream(std::string_view name) const noexcept {
        return Random(seed_, hashName(name));
    }

    // Raw 32 uniform bits.
    std::uint32_t nextU32() noexcept { return gen_.next(); }

    // Whole number in [min, max); min when max <= min.
    int range(int min, int max) noexcept {
        if (max <= min) return min;
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + gen_.below(span));
    }

    // Fraction in [min, max], both ends included; with max < min the result lies between them.
    float range(float min, float max) noexcept;

    // Fraction in [0, 1], both ends included.
    float value() noexcept { return range(0.0f, 1.0f); }

    // Index in [0, count); count must not be 0.
    std::size_t index(std::size_t count) noexcept {
        assert(count > 0 && "index() needs a non-empty range");
        assert(count <= 0xffffffffu && "index() supports at most 2^32 elements");
        return gen_.below(static_cast<std::uint32_t>(count));
    }

    // Fisher-Yates: every order equally likely.
    template <std::ranges::random_access_range R>
    void shuffle(R&& r) {
        auto first = std::ranges::begin(r);
        const auto n = static_cast<std::size_t>(std::ranges::size(r));
        for (std::size_t i = n; i > 1; --i) {
            const std::size_t j = index(i);
            std::ranges::iter_swap(first + static_cast<std::ptrdiff_t>(i - 1),
                                   first + static_cast<std::ptrdiff_t>(j));
        }
    }

    // A uniformly chosen element; the range must not be empty.
    template <std::ranges::random_access_range R>
    decltype(auto) pick(R&& r) {
        return std::ranges::begin(r)[static_cast<std::ptrdiff_t>(index(std::ranges::size(r)))];
    }

    // FNV-1a, fixed so stream names map to the same stream everywhere.
    static constexpr std::uint64_t hashName(std::string_view name) noexcept {
        std::uint64_t h = 0xcbf29ce484222325ULL;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001b3ULL;
        }
        return h;
    }

  private:
    std::uint64_t seed_;
    std::uint64_t stream_;
    Pcg32 gen_;
};

// The engine's shared source (main thread only). The app seeds it from --seed at start-up;
// until then it runs from Random::kDefaultSeed, so an unseeded run is reproducible too.
Random& globalRandom() noexcept;
void seedGlobalRandom(std::uint64_t seed) noexcept;

}  // namespace engine
