#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A tightly packed 8-bit picture, rows top to bottom (3 channels RGB or 4 RGBA). Named apart
// from the UI's Image component, which draws sprites.
struct PixelImage {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<std::uint8_t> pixels;

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    [[nodiscard]] const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
    }
    [[nodiscard]] std::uint8_t* at(int x, int y) {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
    }
};

}  // namespace engine
