#include "app/online/system_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include <spdlog/spdlog.h>

extern char** environ;

namespace app {

std::string browserOpener() {
    const char* chosen = std::getenv("ZOO_BROWSER_OPENER");
    return chosen && *chosen ? chosen : "xdg-open";
}

void openInBrowser(const std::string& address, std::function<void()> notOpened) {
    auto fail = [&notOpened] {
        if (notOpened) notOpened();
    };
    if (!address.starts_with("http://") && !address.starts_with("https://")) {
        spdlog::error("app: not opening the page: only web addresses are opened");
        fail();
        return;
    }
    std::string program = browserOpener();
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = -1;
    if (const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
        rc != 0) {
        spdlog::error("app: cannot start {} to open the page ({}); the game shows the address",
                      program, std::strerror(rc));
        fail();
        return;
    }
    // The opener hands the address to a browser and exits, or (a browser started in the
    // foreground) stays until the browser closes: its exit is awaited on a thread of its own, so
    // the login waits for its answer meanwhile, and a failure is reported whenever it comes.
    std::thread([pid, program = std::move(program), notOpened = std::move(notOpened)] {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        spdlog::error("app: {} could not open the page ({} {}); the game shows the address",
                      program, WIFEXITED(status) ? "exit status" : "signal",
                      WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
        if (notOpened) notOpened();
    }).detach();
}

}  // namespace app
