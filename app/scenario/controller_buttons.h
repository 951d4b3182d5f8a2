#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/input_event.h"

namespace app {

// Game-controller buttons in scripts, by SDL's names ("a", "x", "leftshoulder", "dpup", ...):
// `button NAME down|up` feeds the input the very event the controller's button gives, so a
// recorded press replays the same way.

// The event a controller button gives: A, B and Start are actions held by the controller;
// every other button is a key of its own (Input::kControllerButtonKey + the SDL button) for the
// remappable bindings. Nothing for a name SDL does not know.
[[nodiscard]] std::optional<engine::InputEvent> controllerButtonEvent(const std::string& name,
                                                                      bool pressed);

// The script line of a controller key event ("button x down"); empty when `e` is not one.
[[nodiscard]] std::string controllerButtonLine(const engine::InputEvent& e);

}  // namespace app
