// The tutorial's floor with the real binary, headless, on several seeds: it stays closed past the
// checkpoint until the gap lesson has stopped the world and shown "Avoid to Fall, Tap to Jump",
// so a player who taps along reaches "AWESOME!" without losing the Hoofling.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TutorialGaps : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zoomaloo_tutorial_gaps_" + std::to_string(getpid()) +
                                            "_" + std::to_string(GetParam()));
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
                                "' --headless --seed " + std::to_string(GetParam()) +
                                " --log-level info --data-dir '" + (dir_ / "data").string() +
                                "' --script script.txt 2> '" + err.string() + "' > /dev/null";
        const int status = std::system(cmd.c_str());
        log_ = readFile(err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    std::string log_;
};

// Taps four times a second from the first lesson to the end, the fire button and the hand
// layout when they are asked for.
std::string tappingScript() {
    std::ostringstream s;
    s << std::fixed << std::setprecision(2) << "6 click PlayButton\n";
    for (double t = 7; t < 75; t += 0.25)
        s << t << " tap\n";
    s << "17.9 click FireButton\n20.6 click RightHand\n20.8 click Confirm\n75 quit\n";
    return s.str();
}

TEST_P(TutorialGaps, TappingAlongReachesTheEndOfTheTutorialAlive) {
    ASSERT_EQ(run(tappingScript()), 0) << log_;
    const std::size_t prompt = log_.find("\"Avoid to Fall, Tap to Jump\" at 337 m");
    const std::size_t awesome = log_.find("\"AWESOME!\"");
    ASSERT_NE(prompt, std::string::npos) << log_;
    ASSERT_NE(awesome, std::string::npos) << log_;
    const std::size_t death = log_.find("run: life lost");
    EXPECT_TRUE(death == std::string::npos || death > awesome)
        << "lost during the tutorial:\n"
        << log_.substr(death == std::string::npos ? 0 : death, 120);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TutorialGaps, ::testing::Values(1, 2, 5, 12, 42));

}  // namespace
