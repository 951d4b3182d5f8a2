/*
 * Runs the server executable as a child process and tracks it by pid_. The constructor forks,
 * sends the child's output to a log file and polls a port file until it holds the port. A pid_
 * above 0 means a child still to be reaped; wait() and a start that ends early set it to -1, after
 * which kill() and the destructor do nothing.
 */
#include "tests/server/support/process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/server/support/test_server.h"

namespace server::testing {

ServerProcess::ServerProcess(const std::string& workDir, const std::vector<std::string>& args) {
    static int counter = 0;
    const std::string tag = std::to_string(++counter);
    const std::string portFile = workDir + "/port-" + tag;
    logPath_ = workDir + "/server-" + tag + ".log";
    // A file left from an earlier run would be read below as the port of this one.
    std::filesystem::remove(portFile);
    std::vector<std::string> argv{
        ZOO_SERVER_EXE, "--port",       "0", "--port-file", portFile, "--title-id",
        kTitle,         "--rate-limit", "0", "--log-level", "warn"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        FILE* log = std::fopen(logPath_.c_str(), "w");
        if (log) {
            ::dup2(fileno(log), 1);
            ::dup2(fileno(log), 2);
        }
        ::setenv("ZOOMALOO_ADMIN_KEY", kAdminKey, 1);
        std::vector<char*> cargs;
        for (auto& a : argv)
            cargs.push_back(a.data());
        cargs.push_back(nullptr);
        ::execv(cargs[0], cargs.data());
        ::_exit(127);
    }
    // Up to 1000 tries 10 ms apart, so about ten seconds. A missing or empty file fails the read
    // and the loop goes on.
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in(portFile);
        if (in >> port_ && port_ > 0) return;
        int status = 0;
        // WNOHANG keeps this from blocking. It spots a child that ended early, for example with
        // 127 when execv fails.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("zoomaloo-server exited at start: " + log());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("zoomaloo-server did not start listening: " + log());
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        wait();
    }
}

void ServerProcess::kill(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
}

// SIGKILL is signal 9, so a killed server gives 137. A second call returns -1, as the child is
// already reaped.
int ServerProcess::wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

std::string ServerProcess::log() const {
    std::ifstream in(logPath_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace server::testing
