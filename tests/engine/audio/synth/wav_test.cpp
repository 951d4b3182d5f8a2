/*
 * Checks the encoder byte by byte against the 44-byte RIFF header, then checks that writing to a
 * file stores the same bytes.
 */
#include "engine/audio/synth/wav.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine::synth {
namespace {

std::uint32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Bytes promote to int, so the top one is made unsigned before the shift by 24, where it could
    // reach the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(Wav, HeaderDescribesTheSamples) {
    PcmBuffer pcm;
    pcm.sampleRate = 22050;
    pcm.channels = 2;
    pcm.samples = {0, 1, -1, 32767, -32768, 256};
    const std::vector<std::uint8_t> wav = encodeWav(pcm);
    // Six 16-bit samples follow the header: 12 bytes.
    ASSERT_EQ(wav.size(), 44u + 12u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(read32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(read16(wav, 20), 1);       // PCM
    EXPECT_EQ(read16(wav, 22), 2);       // channels
    EXPECT_EQ(read32(wav, 24), 22050u);  // rate
    // Bytes per second: two channels of two bytes make 4 per frame.
    EXPECT_EQ(read32(wav, 28), 22050u * 4);
    EXPECT_EQ(read16(wav, 32), 4);  // block align
    EXPECT_EQ(read16(wav, 34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(read32(wav, 40), 12u);
    // The fifth sample starts 4 * 2 = 8 bytes into the data.
    EXPECT_EQ(static_cast<std::int16_t>(read16(wav, 44 + 8)), -32768);  // little-endian samples
}

TEST(Wav, WritesTheFileAndReportsBadPaths) {
    PcmBuffer pcm;
    pcm.samples = {1, 2, 3};
    const auto path = std::filesystem::temp_directory_path() / "zoo_synth_wav_test.wav";
    ASSERT_EQ(writeWav(pcm, path), "");
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(bytes, encodeWav(pcm));
    std::filesystem::remove(path);
    EXPECT_NE(writeWav(pcm, "/nonexistent-dir/zoo/x.wav"), "");
}

}  // namespace
}  // namespace engine::synth
