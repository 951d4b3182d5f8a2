#pragma once

#include <optional>

#include <SDL.h>

#include "engine/capture/image.h"

namespace engine {

// Reads the renderer's current frame (or a part of it) into an RGB image. Call it after the
// world was drawn and before present (a late overlay), or headless at any time after a frame.
// nullopt (logged) when the renderer cannot read back.
[[nodiscard]] std::optional<PixelImage> captureFrame(SDL_Renderer* renderer,
                                                     const SDL_Rect* area = nullptr);

}  // namespace engine
