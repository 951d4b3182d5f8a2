#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/synth/renderer.h"

namespace engine::synth {

// A canonical 44-byte-header 16-bit PCM WAV image of interleaved samples (what SDL_mixer and sox
// read).
[[nodiscard]] std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples,
                                                  int sampleRate, int channels);
[[nodiscard]] std::vector<std::uint8_t> encodeWav(const PcmBuffer& pcm);

// Writes encodeWav(pcm) to a file. Returns an error message, or an empty string.
[[nodiscard]] std::string writeWav(const PcmBuffer& pcm, const std::filesystem::path& path);

}  // namespace engine::synth
