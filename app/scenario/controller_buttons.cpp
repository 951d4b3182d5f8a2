/*
 * Translates between controller button names in scripts and the engine's input events. A, B and
 * Start become actions and other buttons become offset key codes. The way back handles key events
 * only, so the three action buttons yield no line from it.
 */
#include "app/scenario/controller_buttons.h"

#include <SDL.h>

#include "engine/input/input.h"

namespace app {

std::optional<engine::InputEvent> controllerButtonEvent(const std::string& name, bool pressed) {
    // SDL's table lookup needs no initialised subsystem; it ignores case, scripts keep lower case.
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    engine::InputEvent e;
    e.pressed = pressed;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            e.type = engine::InputEvent::Type::Action;
            e.source = engine::kSourceController;
            e.action = button == SDL_CONTROLLER_BUTTON_A   ? engine::Action::MainAction
                       : button == SDL_CONTROLLER_BUTTON_B ? engine::Action::Back
                                                           : engine::Action::Pause;
            break;
        default:
            e.type = engine::InputEvent::Type::Key;
            // The offset keeps SDL's button number recoverable: controllerButtonLine subtracts it
            // again.
            e.key = engine::Input::kControllerButtonKey + static_cast<std::int32_t>(button);
            break;
    }
    return e;
}

std::string controllerButtonLine(const engine::InputEvent& e) {
    if (e.type != engine::InputEvent::Type::Key) return {};
    const std::int32_t button = e.key - engine::Input::kControllerButtonKey;
    // Key events from elsewhere fall outside this range and yield no line; the test must come
    // before the cast to SDL's enum.
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return {};
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    if (!name || !*name) return {};
    // The name is SDL's own, so controllerButtonEvent can look it up again when the line is
    // replayed.
    return std::string("button ") + name + (e.pressed ? " down" : " up");
}

}  // namespace app
