#pragma once

#include <filesystem>

namespace engine {

// The user's data folder for the game: $XDG_DATA_HOME/zoomaloo, or ~/.local/share/zoomaloo when
// XDG_DATA_HOME is unset, empty or relative (relative values are invalid by the XDG rules).
// The folder is not created here; the app may override it with --data-dir.
[[nodiscard]] std::filesystem::path defaultDataDir();

}  // namespace engine
