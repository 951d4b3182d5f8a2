#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace server::testing {

// The real zoomaloo-server executable as a child process, for tests that must kill it.
class ServerProcess {
  public:
    // Starts `zoomaloo-server --port 0 --port-file ... <args>` with the admin key in its
    // environment and waits until it listens. Throws when it does not start.
    ServerProcess(const std::string& workDir, const std::vector<std::string>& args);
    ~ServerProcess();  // SIGKILL if still running

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] pid_t pid() const { return pid_; }
    void kill(int signal);
    // Waits for the exit; returns the exit code, or 128 + signal.
    int wait();
    [[nodiscard]] std::string log() const;

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string logPath_;
};

}  // namespace server::testing
