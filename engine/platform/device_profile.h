#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A screen to pretend to have, for exercising phone and tablet layouts on a desktop. Sizes are
// landscape pixels (the game's orientation); a portrait scene swaps them.
struct DeviceProfile {
    std::string name;
    std::string model;  // the device model name the game reads
    int width = 1280;
    int height = 720;
    float dpi = 96;
};

// "phone" (1920×1080 at 480 dpi), "tablet" (2048×1536 at 264 dpi), "tablet-xl" (a large tablet
// whose model starts with "TabletXL"), "desktop" (1280×720 at 96 dpi); nullopt when unknown.
[[nodiscard]] std::optional<DeviceProfile> deviceProfile(std::string_view name);

// Diagonal of a screen in inches.
[[nodiscard]] float diagonalInches(int width, int height, float dpi);

}  // namespace engine
