/*
 * Serialises 16-bit PCM into a WAV image in memory and can write that image to disk. All sizes are
 * known before the first byte, so the 44-byte header is emitted in file order and never patched.
 * Failures to open or write come back as text, with an empty string for success.
 */
#include "engine/audio/synth/wav.h"

#include <fstream>

namespace engine::synth {
namespace {

// Low byte first whatever the host's order, as RIFF requires: 0x12345678 is stored as 78 56 34 12.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The tag must have four characters; its terminator is not written.
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate,
                                    int channels) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto channelCount = static_cast<std::uint16_t>(channels);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: 100 samples are 200 data bytes, so 236 here and 244 in
    // total.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channelCount);
    put32(out, rate);
    // Bytes per second: 44100 Hz stereo gives 176400. The next field is the bytes per frame, 4 for
    // stereo.
    put32(out, rate * channelCount * 2);
    put16(out, static_cast<std::uint16_t>(channelCount * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : samples)
        put16(out, static_cast<std::uint16_t>(s));
    return out;
}

std::vector<std::uint8_t> encodeWav(const PcmBuffer& pcm) {
    return encodeWav(pcm.samples, pcm.sampleRate, pcm.channels);
}

std::string writeWav(const PcmBuffer& pcm, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = encodeWav(pcm);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return "cannot open '" + path.string() + "' for writing";
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) return "cannot write '" + path.string() + "'";
    return {};
}

}  // namespace engine::synth
