#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/capture/image.h"

namespace engine {

// PNG (lossless) and JPEG (quality 1..100) in memory. Empty result when the image is empty.
[[nodiscard]] std::vector<std::uint8_t> encodePng(const PixelImage& image);
[[nodiscard]] std::vector<std::uint8_t> encodeJpeg(const PixelImage& image, int quality = 90);
// Decodes PNG or JPEG bytes into RGB (or RGBA with `channels` 4). nullopt on bad data.
[[nodiscard]] std::optional<PixelImage> decodeImage(std::span<const std::uint8_t> bytes,
                                                    int channels = 3);

// Writes by extension (.png, .jpg, .jpeg) through a temporary file and a rename, so a crash
// never leaves half a picture under the final name. False (logged) on failure.
bool saveImage(const PixelImage& image, const std::filesystem::path& path, int jpegQuality = 90);
[[nodiscard]] std::optional<PixelImage> loadImage(const std::filesystem::path& path,
                                                  int channels = 3);

}  // namespace engine
