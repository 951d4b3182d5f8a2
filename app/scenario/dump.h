#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class World;
class Settings;
}  // namespace engine

namespace app {

// The state of a run as JSON, the same for the same seed and script (engine clocks only):
//   time     unscaled game seconds;          frame   frames run
//   scene    the active scene;               status  the game manager's status name, or null
//   objects  name → {active, position [x,y,z], components: {Type: inspected fields}}; objects
//            sharing a name are listed as an array. With `objects` empty: every live object
//            that has an inspected field; otherwise the objects named (by name or slash path),
//            null for a name that matches nothing (names and paths as object_lookup.h reads them).
//   records  published state without a component, by name: {"Constants": {fields}}
//   store    every stored key with its value;   log   the error-level lines so far
[[nodiscard]] nlohmann::ordered_json makeDump(engine::World& world,
                                              const engine::Settings& settings,
                                              const std::vector<std::string>& objects = {});

// Writes the dump (pretty, two-space indent) through a temporary file and a rename.
// False, with the reason in `error`, when the file cannot be written.
bool writeDump(const nlohmann::ordered_json& dump, const std::filesystem::path& path,
               std::string& error);

// The status name of the live game manager, or empty when none lives (or the build has none).
[[nodiscard]] std::string gameStatusText();

}  // namespace app
