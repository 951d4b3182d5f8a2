#pragma once

#include <string>

namespace engine {

enum class Orientation { Landscape = 0, Portrait = 1 };

// What the game knows of its screen: the output in pixels, its density and the device model.
// Under a device profile a window smaller than the profile scales the density with it, so the
// size in inches stays the profile's.
struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96;
    std::string deviceModel = "Desktop";
    std::string profile;  // empty: the real screen
    Orientation orientation = Orientation::Landscape;
};

}  // namespace engine
