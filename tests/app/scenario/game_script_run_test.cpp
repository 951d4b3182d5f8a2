// Runs the real game headless with scripts that check and drive it the way menu and mission
// checks will: quoted names, raw text values, active and position checks, calls of scene-bound
// handlers, the published Constants; and the exit codes of bad scripts.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class GameScriptRun : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("zoomaloo_game_script_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }

    // Runs the game on `script`; returns the exit code and keeps stderr in stderr_.
    int run(const std::string& script) {
        std::ofstream(dir_ / "s.txt") << script;
        const fs::path err = dir_ / "stderr.txt";
        const std::string cmd =
            "cd '" + dir_.string() + "' && '" + ZOOMALOO_BINARY +
            "' --headless --log-level warn --data-dir data --script s.txt 2> '" + err.string() +
            "' > /dev/null";
        const int status = std::system(cmd.c_str());
        std::ifstream in(err);
        std::stringstream s;
        s << in.rdbuf();
        stderr_ = s.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    std::string stderr_;
};

// By 6 s the splash has led to "Game": the menu is up, the run controller waits.
constexpr const char* kChecks = R"(6 expect scene Game
6 call LevelManager ManuallyFireOn
6 call LevelManager:LevelManager ShowMissionsDesc
6 set-field Constants Constants magnetTimer 12
6 expect field Constants Constants magnetTimer 12
6 call Constants SetTotalBerries 40
6 expect field Constants Constants record.Berries 40
6 expect field LevelManager LevelManager RecycleBounds.center 11,12,0
6 expect field LevelManager LevelManager emptyHearts pickups/heart_empty
6 expect active "Main Camera" true
6 expect position "Main Camera" 0,5.5 0.01
6 expect position "Main Camera" [0.001,5.5]
7 quit
)";

TEST_F(GameScriptRun, ChecksAndCallsHold) {
    EXPECT_EQ(run(kChecks), 0) << stderr_;
}

TEST_F(GameScriptRun, BadScriptsExitTwoAndFailedChecksOne) {
    struct Case {
        const char* line;
        int code;
        const char* mentions;
    };
    for (const Case& c : {
             Case{"6 expect field Nobody LevelManager Speed 1", 2, "no object 'Nobody'"},
             Case{"6 expect field LevelManager Jumper Speed 1", 2, "has no component Jumper"},
             Case{"6 expect field LevelManager LevelManager Sped 1", 2, "has no field Sped"},
             Case{"6 expect active \"No Such Menu\" true", 2, "no object 'No Such Menu'"},
             Case{"6 expect position \"Main Camera\" 0;5", 2, "is not a vector x,y"},
             Case{"6 click \"Main Camera", 2, "unterminated quote"},
             Case{"6 call LevelManager NoSuchOperation", 2, "has no operation 'NoSuchOperation'"},
             Case{"6 call Nobody:LevelManager PlayState", 2, "no object 'Nobody'"},
             Case{"6 expect field LevelManager LevelManager emptyHearts pickups/heart_full", 1,
                  "is 'pickups/heart_empty'"},
             Case{"6 expect active \"Main Camera\" false", 1, "is active"},
             Case{"6 expect position \"Main Camera\" 0,6", 1, "is at"},
         }) {
        EXPECT_EQ(run(std::string(c.line) + "\n7 quit\n"), c.code) << c.line << "\n" << stderr_;
        EXPECT_NE(stderr_.find(c.mentions), std::string::npos) << c.line << "\n" << stderr_;
    }
}

}  // namespace
