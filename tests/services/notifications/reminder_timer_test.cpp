/*
 * Checks that the reminder timer writes its systemd user units and issues the right commands,
 * without touching the real systemd. The fixture gives the timer a temporary directory and a
 * command runner that records the arguments and reports success. The tests then read the unit
 * files back from disk and compare the recorded commands, while the last one checks the unit text
 * directly through a static function.
 */
#include "services/notifications/reminder_timer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace services {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// dir and commands stand before timer because its initializer uses dir and its runner fills
// commands. The process id in the path keeps parallel test runs apart.
struct TimerDir : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("zoomaloo-units-" + std::to_string(getpid()));
    std::vector<std::vector<std::string>> commands;
    ReminderTimer timer{dir, [this](const std::vector<std::string>& args) {
                            commands.push_back(args);
                            return 0;
                        }};
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(TimerDir, InstallWritesADailyTimerAndEnablesIt) {
    ASSERT_TRUE(timer.install(17, "Zoomaloo", "Hey Champ, 100% ready? $HOME \"quoted\""));
    EXPECT_TRUE(timer.installed());
    const std::string unit = read(timer.timerPath());
    EXPECT_NE(unit.find("OnCalendar=*-*-* 17:00:00"), std::string::npos) << unit;
    EXPECT_NE(unit.find("WantedBy=timers.target"), std::string::npos);
    const std::string service = read(timer.servicePath());
    EXPECT_NE(service.find("org.freedesktop.Notifications.Notify"), std::string::npos);
    // Specifiers, variables and quotes are escaped: the text reaches gdbus as written.
    EXPECT_NE(service.find(R"("Hey Champ, 100%% ready? $$HOME \"quoted\"")"), std::string::npos)
        << service;
    ASSERT_EQ(commands.size(), 2u);
    // The command that enables the timer comes second, after both unit files were written.
    EXPECT_EQ(commands[1], (std::vector<std::string>{"systemctl", "--user", "enable", "--now",
                                                     "zoomaloo-reminder.timer"}));
}

TEST_F(TimerDir, RemoveDisablesAndDeletesBothUnits) {
    ASSERT_TRUE(timer.install(17, "Zoomaloo", "text"));
    // Drops the two commands of the install, so commands[0] below is the first one that remove()
    // issues.
    commands.clear();
    EXPECT_TRUE(timer.remove());
    EXPECT_FALSE(fs::exists(timer.timerPath()));
    EXPECT_FALSE(fs::exists(timer.servicePath()));
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands[0][2], "disable");
    EXPECT_TRUE(timer.remove()) << "removing twice is fine";
}

TEST(ReminderTimerUnits, AnHourOutOfRangeFallsBackToFivePm) {
    // 42 is no hour of the day and becomes 17; 7 is valid and is padded to 07.
    EXPECT_NE(ReminderTimer::timerUnit(42).find("17:00:00"), std::string::npos);
    EXPECT_NE(ReminderTimer::timerUnit(7).find("07:00:00"), std::string::npos);
}

}  // namespace
}  // namespace services
