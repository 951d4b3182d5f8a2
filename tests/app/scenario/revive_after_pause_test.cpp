// A run paused and resumed from the settings screen, then lost, with the real binary headless:
// the revive screen must run as after any death. A pay press either revives and charges or does
// neither; it never takes the berries and leaves the Hoofling dead on a frozen screen.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ReviveAfterPause : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zoomaloo_revive_pause_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }
    int run(const std::string& script) {
        std::ofstream(dir_ / "script.txt") << script;
        const fs::path err = dir_ / "stderr.txt";
        const std::string cmd = "cd '" + dir_.string() + "' && '" + ZOOMALOO_BINARY +
                                "' --headless --log-level info --data-dir '" +
                                (dir_ / "data").string() + "' --script script.txt 2> '" +
                                err.string() + "' > /dev/null";
        const int status = std::system(cmd.c_str());
        log_ = readFile(err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Json dump(const char* name) const { return Json::parse(readFile(dir_ / name)); }
    static int wallet(const Json& d) {
        return Json::parse(d["store"]["PlayerData"].get<std::string>())["Berries"];
    }

    fs::path dir_;
    std::string log_;
};

// A returning player with berries: the run starts after the booster offer's bar, is paused and
// resumed, then runs into the first obstacle untouched (24.9 s on the headless seed).
TEST_F(ReviveAfterPause, PayOnTheReviveScreenRevivesAndChargesOnce) {
    const std::string script =
        "0 set-string PlayerData "
        "{\"IsTutorialDone\":true,\"IsUITutorialDone\":true,\"playerAge\":12,\"Berries\":3000}\n"
        "0 set-int IsPlayerNameSet 1\n"
        "0 set-string PlayerName Zoe\n"
        "8 click PlayButton\n"
        "18 click PauseButton\n"
        "18.5 expect status Paused\n"
        "19 click ResumeButton\n"
        "19.5 expect status GameInProgress\n"
        "25.5 dump dead.json\n"
        "26 click ReviveBerriesButton\n"
        "26.2 dump paid.json\n"
        "31 dump revived.json\n"
        "31.1 quit\n";
    ASSERT_EQ(run(script), 0) << log_;
    const Json dead = dump("dead.json");
    ASSERT_EQ(dead["status"], "LifeLost") << "the run should be lost by 25.5 s:\n" << log_;
    EXPECT_GT(
        dead["objects"]["LevelManager"]["components"]["Revive"]["reviveProgress"].get<double>(), 0)
        << "the revive timer runs";
    EXPECT_EQ(wallet(dead), 3000);
    EXPECT_EQ(wallet(dump("paid.json")), 2900) << "the first revive costs 100";
    const Json revived = dump("revived.json");
    EXPECT_EQ(revived["status"], "GameInProgress") << "paid, so revived";
    EXPECT_EQ(wallet(revived), 2900);
}

}  // namespace
