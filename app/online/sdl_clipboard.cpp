/*
 * Puts text on the desktop clipboard through SDL; it fails quietly without the video subsystem,
 * and with a logged error when SDL refuses.
 */
#include "app/online/sdl_clipboard.h"

#include <SDL.h>

#include <spdlog/spdlog.h>

namespace app {

bool SdlClipboard::setText(const std::string& text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        spdlog::error("app: the clipboard refused the text: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace app
