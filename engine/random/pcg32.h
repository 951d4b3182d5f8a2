#pragma once

#include <cstdint>

namespace engine {

// PCG32 (XSH-RR output over a 64-bit LCG). Seeded exactly like the reference pcg32_srandom_r, so a
// (seed, stream) pair yields the same numbers on every compiler, library and platform.
class Pcg32 {
  public:
    constexpr Pcg32() noexcept : Pcg32(0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL >> 1) {}
    // Different streams with the same seed give independent sequences.
    constexpr Pcg32(std::uint64_t seed, std::uint64_t stream) noexcept : inc_((stream << 1u) | 1u) {
        next();
        state_ += seed;
        next();
    }

    constexpr std::uint32_t next() noexcept {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, bound) without modulo bias; bound 0 gives 0.
    constexpr std::uint32_t below(std::uint32_t bound) noexcept {
        if (bound == 0) return 0;
        // Rejects the few low values that would make some residues more likely.
        const std::uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            const std::uint32_t r = next();
            if (r >= threshold) return r % bound;
        }
    }

    friend constexpr bool operator==(const Pcg32&, const Pcg32&) = default;

  private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 1;
};

}  // namespace engine
