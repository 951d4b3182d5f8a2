#pragma once

// The real zoomaloo binary as a child process for the online scenario tests: started headless
// on a data folder of the test's own against a real server, stopped with SIGKILL, its state
// read from the files it writes.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zoo_test {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Polls `done` on the wall clock; the bound only keeps a broken run from hanging the test.
inline bool waitFor(const std::function<bool()>& done,
                    std::chrono::seconds guard = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + guard;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// The game headless with its data in `dir`/data and the script `dir`/s.txt, against `server`,
// running until stopped; its console goes to `dir`/console.log. `environment` entries
// ("NAME=value") are added to (or replace) the test's own.
inline pid_t startGame(const std::filesystem::path& dir, const std::string& server,
                       const std::vector<std::string>& environment = {}) {
    std::vector<std::string> args{
        ZOOMALOO_BINARY, "--headless", "--data-dir", (dir / "data").string(),
        "--server",      server,       "--until",    "100000",
        "--log-level",   "info",       "--script",   (dir / "s.txt").string()};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& own : environment)
            replaced = replaced || entry.starts_with(own.substr(0, own.find('=') + 1));
        if (!replaced) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (dir / "console.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

inline void stopGame(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// A fresh folder for one test's game, named after it and this process.
inline std::filesystem::path freshGameDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zoomaloo-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace zoo_test
