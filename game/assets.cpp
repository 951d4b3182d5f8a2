/*
 * Picks the data folder on each call; an empty variable counts as unset.
 */
#include "game/assets.h"

#include <cstdlib>

namespace zoomaloo {

std::filesystem::path assetsDir() {
    if (const char* env = std::getenv("ZOOMALOO_ASSETS"); env && *env) return env;
    return ZOO_ASSETS_DIR;
}

}  // namespace zoomaloo
