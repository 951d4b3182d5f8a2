/*
 * Sends a generated picture through the encoders and the decoder, in memory and through files. PNG
 * must give back every byte, while JPEG is held to a mean error and to a known pixel. Input that
 * cannot be an image must give an empty result.
 */
#include "engine/capture/image_codec.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace engine {
namespace {

// A smooth gradient with a hard-edged block: JPEG-friendly but not trivial.
PixelImage testImage(int w, int h, int channels = 3) {
    PixelImage img;
    img.width = w;
    img.height = h;
    img.channels = channels;
    img.pixels.resize(static_cast<std::size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.at(x, y);
            // For 64 by 48 the block covers columns 16 to 31 and rows 12 to 23. Width and height
            // must be at least 2, since the gradients divide by one less than each.
            const bool block = x >= w / 4 && x < w / 2 && y >= h / 4 && y < h / 2;
            p[0] = block ? 250 : static_cast<std::uint8_t>(x * 255 / (w - 1));
            p[1] = block ? 20 : static_cast<std::uint8_t>(y * 255 / (h - 1));
            p[2] = 128;
            // Alpha varies by pixel, so a dropped or shifted channel shows up in the comparison.
            if (channels == 4) p[3] = static_cast<std::uint8_t>((x + y) & 0xFF);
        }
    return img;
}

// Both images must have the same number of bytes, and at least one.
double meanAbsError(const PixelImage& a, const PixelImage& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / static_cast<double>(a.pixels.size());
}

// The process id keeps test runs going on at the same time out of each other's files.
std::filesystem::path tempDir() {
    auto dir =
        std::filesystem::temp_directory_path() / ("zoo_capture_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(ImageCodec, PngRoundTripIsExactForRgbAndRgba) {
    for (int channels : {3, 4}) {
        const PixelImage img = testImage(37, 21, channels);  // odd sizes catch stride mistakes
        const auto bytes = encodePng(img);
        ASSERT_GT(bytes.size(), 8u);
        // A PNG signature has the letters PNG from its second byte on.
        EXPECT_EQ(bytes[1], 'P');
        const auto back = decodeImage(bytes, channels);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width, 37);
        EXPECT_EQ(back->height, 21);
        EXPECT_EQ(back->pixels, img.pixels) << channels << " channels";
    }
}

TEST(ImageCodec, JpegRoundTripStaysWithinTolerance) {
    const PixelImage img = testImage(64, 48);
    const auto high = encodeJpeg(img, 95);
    const auto low = encodeJpeg(img, 20);
    ASSERT_FALSE(high.empty());
    // FF D8 is the marker that opens a JPEG stream.
    EXPECT_EQ(high[0], 0xFF);
    EXPECT_EQ(high[1], 0xD8);
    EXPECT_LT(low.size(), high.size());
    const auto back = decodeImage(high);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->pixels.size(), img.pixels.size());
    EXPECT_LT(meanAbsError(img, *back), 3.0);
    // The block's colour survives at its centre.
    const std::uint8_t* p = back->at(24, 18);
    EXPECT_NEAR(p[0], 250, 12);
    EXPECT_NEAR(p[1], 20, 12);
}

TEST(ImageCodec, BadInputGivesNoImage) {
    const std::vector<std::uint8_t> garbage{1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(decodeImage(garbage));
    EXPECT_FALSE(decodeImage({}));
    EXPECT_TRUE(encodePng(PixelImage{}).empty());
    // This leaves 47 bytes for a 4 by 4 RGB image that needs 48: the encoder must compare the
    // buffer with the dimensions.
    PixelImage wrongSize = testImage(4, 4);
    wrongSize.pixels.pop_back();
    EXPECT_TRUE(encodeJpeg(wrongSize).empty());
}

TEST(ImageCodec, SaveAndLoadFilesByExtension) {
    const auto dir = tempDir();
    const PixelImage img = testImage(64, 48);
    // The folder sub does not exist yet, so saving has to create it.
    ASSERT_TRUE(saveImage(img, dir / "sub" / "shot.png"));
    ASSERT_TRUE(saveImage(img, dir / "shot.JPG"));
    EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "shot.png.tmp"));
    EXPECT_FALSE(saveImage(img, dir / "shot.bmp"));

    const auto png = loadImage(dir / "sub" / "shot.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixels, img.pixels);
    const auto jpg = loadImage(dir / "shot.JPG");
    ASSERT_TRUE(jpg);
    EXPECT_LT(meanAbsError(img, *jpg), 4.0);

    EXPECT_FALSE(loadImage(dir / "missing.png"));
    std::ofstream(dir / "broken.png") << "not a picture";
    EXPECT_FALSE(loadImage(dir / "broken.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
