#pragma once

#include <string>

#include "app/scenario/script.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

// `clock set ISO-TIME` (local YYYY-MM-DDTHH:MM:SS) and `clock advance SECONDS` (negative: back),
// moving the world's device clock as a player changing the device's time would.

// The script parser's check: an error text naming what is wrong, or empty.
[[nodiscard]] std::string checkClockCommand(const ScriptCommand& command);

// Applies a checked command to the world's device clock; an error text, or empty.
[[nodiscard]] std::string applyClockCommand(engine::World& world, const ScriptCommand& command);

}  // namespace app
