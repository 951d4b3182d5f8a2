#pragma once

// Runs the real game binary headless on a data folder of the test's own, with a script, and
// reads back what it left: its exit code, its log (stderr) and the dumps the script wrote.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zoo_test {

// The running test's name, fit for a folder name (a parameterised test's "/" becomes "_").
inline std::string currentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? info->name() : "outside_a_test";
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

class HeadlessGameRun {
  public:
    // A fresh folder under the temporary directory, named after the test and this process (cases
    // of one test run side by side under CTest).
    explicit HeadlessGameRun(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("zoomaloo_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    // Kept when `keep` (a failed test leaves its folder to look at).
    void finish(bool keep) const {
        if (!keep) std::filesystem::remove_all(dir_);
    }

    // The game's exit code (-1 when it did not exit normally); `extraArgs` go on its command line.
    int run(const std::string& script, const std::string& extraArgs = "") {
        std::ofstream(dir_ / "script.txt") << script;
        return runArgs(extraArgs + " --script script.txt");
    }
    // The same without a script: only `args` besides headless, the log level and the data folder
    // (a bad option must end the game before any script would be read).
    int runArgs(const std::string& args) {
        const std::filesystem::path err = dir_ / "stderr.txt";
        const std::string cmd = "cd '" + dir_.string() + "' && '" + ZOOMALOO_BINARY +
                                "' --headless " + args + " --log-level info --data-dir '" +
                                (dir_ / "data").string() + "' 2> '" + err.string() +
                                "' > /dev/null";
        const int status = std::system(cmd.c_str());
        log_ = readFile(err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    [[nodiscard]] nlohmann::ordered_json dump(const char* name) const {
        return nlohmann::ordered_json::parse(readFile(dir_ / name));
    }
    [[nodiscard]] const std::string& log() const { return log_; }
    [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }

    static std::string readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

  private:
    std::filesystem::path dir_;
    std::string log_;
};

}  // namespace zoo_test
