#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}  // namespace engine

namespace app {

// The outcome of a scripted check: `code` 0 when it holds, 1 when the game differs, 2 when the
// script names something that does not exist (object, component, field); `message` says what
// was found.
struct CheckResult {
    int code = 0;
    std::string message;
};

// `expect field OBJECT COMPONENT FIELD VALUE`: the field as the dump shows it against VALUE.
// Numbers and each number of a vector or colour ("x,y[,z]", "[x,y]") match within 1e-3 (or the
// float precision of a large value); a number may be a bound (">1000", "<5"); texts match byte
// for byte; true/false; "none" or "null" for an empty reference. A published record (the game's
// "Constants") is named as both OBJECT and COMPONENT.
[[nodiscard]] CheckResult expectField(const engine::World& world, const std::string& object,
                                      const std::string& component, const std::string& field,
                                      const std::string& expected);

// `expect active OBJECT true|false`: whether the object is active in the hierarchy (itself and
// every parent), as a player would see it.
[[nodiscard]] CheckResult expectActive(const engine::World& world, const std::string& object,
                                       bool expected);

// `expect position OBJECT x,y [TOLERANCE]`: the object's world position in x and y, each within
// TOLERANCE (default 1e-3).
[[nodiscard]] CheckResult expectPosition(const engine::World& world, const std::string& object,
                                         const std::string& position, double tolerance);

// Whether a dumped value reads as `expected` (the rules of expectField).
[[nodiscard]] bool valueMatches(const nlohmann::ordered_json& value, const std::string& expected);

}  // namespace app
