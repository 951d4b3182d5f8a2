/*
 * Copies pixels from an SDL renderer into a packed RGB image, covering either the given area or
 * the whole output.
 */
#include "engine/capture/screen_capture.h"

#include <spdlog/spdlog.h>

namespace engine {

std::optional<PixelImage> captureFrame(SDL_Renderer* renderer, const SDL_Rect* area) {
    if (!renderer) return std::nullopt;
    SDL_Rect rect{};
    if (area) {
        rect = *area;
    } else if (SDL_GetRendererOutputSize(renderer, &rect.w, &rect.h) != 0) {
        spdlog::error("capture: no output size: {}", SDL_GetError());
        return std::nullopt;
    }
    // An empty area gives nullopt without a log line.
    if (rect.w <= 0 || rect.h <= 0) return std::nullopt;
    PixelImage image;
    image.width = rect.w;
    image.height = rect.h;
    image.channels = 3;
    image.pixels.resize(static_cast<std::size_t>(rect.w) * rect.h * 3);
    // The pitch of width times 3 leaves no gap between rows, as PixelImage expects; a width of 100
    // gives 300 bytes.
    if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGB24, image.pixels.data(),
                             rect.w * 3) != 0) {
        spdlog::error("capture: cannot read the frame: {}", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
