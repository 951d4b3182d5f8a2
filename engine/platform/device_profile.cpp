/*
 * Looks up a screen preset by exact, case-sensitive name and converts a pixel size and density to
 * a physical diagonal, with no shared state.
 */
#include "engine/platform/device_profile.h"

#include <cmath>

namespace engine {

std::optional<DeviceProfile> deviceProfile(std::string_view name) {
    if (name == "phone") return DeviceProfile{"phone", "Phone 6.1", 1920, 1080, 480};
    if (name == "tablet") return DeviceProfile{"tablet", "Tablet 9.7", 2048, 1536, 264};
    if (name == "tablet-xl") return DeviceProfile{"tablet-xl", "TabletXL 12.9", 2732, 2048, 264};
    if (name == "desktop") return DeviceProfile{"desktop", "Desktop", 1280, 720, 96};
    return std::nullopt;
}

float diagonalInches(int width, int height, float dpi) {
    // Guards the divisions below; 1920×1080 at 480 dpi is 4 by 2.25 inches, about 4.6 diagonally.
    if (dpi <= 0) return 0;
    const float w = static_cast<float>(width) / dpi, h = static_cast<float>(height) / dpi;
    return std::sqrt(w * w + h * h);
}

}  // namespace engine
