#include "app/online/system_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include <spdlog/spdlog.h>

extern char** environ;

namespace app {

bool openInBrowser(const std::string& address) {
    if (!address.starts_with("http://") && !address.starts_with("https://")) {
        spdlog::error("app: not opening \"{}\": only web addresses are opened", address);
        return false;
    }
    std::string program = "xdg-open";
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        spdlog::error("app: cannot start xdg-open to open the login page");
        return false;
    }
    // xdg-open hands the address to the browser and exits; its exit is reaped on a detached
    // wait so that no zombie is left behind.
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        std::thread([pid] {
            int s = 0;
            ::waitpid(pid, &s, 0);
        }).detach();
    }
    return true;
}

}  // namespace app
