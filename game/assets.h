#pragma once

#include <filesystem>

namespace zoomaloo {

// The game's data folder (art, sounds, tables): $ZOOMALOO_ASSETS when set, else the folder the
// build was made from.
[[nodiscard]] std::filesystem::path assetsDir();

}  // namespace zoomaloo
