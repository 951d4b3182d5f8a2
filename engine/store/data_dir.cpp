/*
 * Works out where stored data belongs from the environment alone and creates nothing: an absolute
 * XDG_DATA_HOME wins, then the home directory, then a folder under the working directory.
 */
#include "engine/store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a bare service environment): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when the system states no size.
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    // A user without an entry yields 0 with `found` null, so both are checked.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && pw.pw_dir) {
        return pw.pw_dir;
    }
    return {};
}

}  // namespace

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path dir(xdg);
        if (dir.is_absolute()) return dir / "zoomaloo";
    }
    std::filesystem::path home = homeDir();
    if (home.empty()) return std::filesystem::current_path() / "zoomaloo-data";
    return home / ".local" / "share" / "zoomaloo";
}

}  // namespace engine
