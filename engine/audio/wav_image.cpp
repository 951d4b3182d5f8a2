/*
 * Builds WAV images through the synthesiser's encoder and measures how long such an image plays by
 * walking its RIFF chunks.
 */
#include "engine/audio/wav_image.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/audio_backend.h"
#include "engine/audio/synth/wav.h"

namespace engine {

namespace {
// Reads a little-endian value; the top byte is widened first because 0x80 or more shifted by 24
// does not fit a signed int.
std::uint32_t get32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
}  // namespace

std::vector<std::uint8_t> makeWavImage(std::span<const std::int16_t> samples, int sampleRate,
                                       int channels) {
    return synth::encodeWav(samples, sampleRate, channels);
}

float wavSeconds(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return 0;
    std::uint32_t byteRate = 0;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::uint32_t size = get32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && pos + 8 + 16 <= bytes.size()) {
            byteRate = get32(chunk + 8 + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without an earlier format chunk there is no rate to divide by.
            if (byteRate == 0) return 0;
            // A truncated file holds less than its header claims.
            const std::size_t have = std::min<std::size_t>(size, bytes.size() - pos - 8);
            // At 176400 bytes per second, 352800 bytes give 2 seconds.
            return static_cast<float>(have) / static_cast<float>(byteRate);
        }
        // Chunks are padded to an even length: size 5 advances 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1u);
    }
    return 0;
}

}  // namespace engine
