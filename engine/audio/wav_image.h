#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A 16-bit PCM WAV file image of interleaved samples, for loading rendered sounds into the
// mixer through the same path as files.
[[nodiscard]] std::vector<std::uint8_t> makeWavImage(std::span<const std::int16_t> samples,
                                                     int sampleRate, int channels);

}  // namespace engine
