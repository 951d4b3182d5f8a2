/*
 * Finds the assets folder, where an empty ZOOMALOO_ASSETS counts as unset, and drives one Session:
 * start, step until false, finish; a nonzero start code skips the rest.
 */
#include "app/application.h"

#include <cstdlib>

#include "app/session.h"

namespace app {

std::filesystem::path assetsDir() {
    if (const char* env = std::getenv("ZOOMALOO_ASSETS"); env && *env) return env;
    return std::filesystem::path(ZOO_SOURCE_DIR) / "assets";
}

int runApplication(const Options& options, std::chrono::steady_clock::time_point started) {
    Session session(options, started);
    if (const int code = session.start()) return code;
    while (session.step()) {
    }
    return session.finish();
}

}  // namespace app
