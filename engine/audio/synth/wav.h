#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/synth/renderer.h"

namespace engine::synth {

// A canonical 44-byte-header PCM WAV image of the buffer (what SDL_mixer and sox read).
[[nodiscard]] std::vector<std::uint8_t> encodeWav(const PcmBuffer& pcm);

// Writes encodeWav(pcm) to a file. Returns an error message, or an empty string.
[[nodiscard]] std::string writeWav(const PcmBuffer& pcm, const std::filesystem::path& path);

}  // namespace engine::synth
