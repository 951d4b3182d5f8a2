// The shell's screens driven as a player would, by clicks, in the real binary (headless), with
// the stored keys checked by the script itself; the word hunt crosses a midnight on the device
// clock.
#include <string>

#include <gtest/gtest.h>

#include "tests/app/support/headless_game_run.h"

namespace {

class ShellScenario : public ::testing::Test {
  protected:
    void TearDown() override { game_.finish(HasFailure()); }

    // Runs the script headless; returns the exit code (0: every check held).
    int play(const std::string& script, const std::string& args = "") {
        return game_.run(script, args);
    }
    [[nodiscard]] const std::string& log() const { return game_.log(); }

    zoo_test::HeadlessGameRun game_{"shell_" + zoo_test::currentTestName()};
};

// A returning player (tutorial done, name set, age known) lands on the plain menu.
constexpr const char* kReturning =
    "0 set-string PlayerData {\"IsTutorialDone\":true,\"IsUITutorialDone\":true,\"playerAge\":12}\n"
    "0 set-int IsPlayerNameSet 1\n"
    "0 set-string PlayerName Zoe\n";

TEST_F(ShellScenario, BirthDatePopupStoresTheDateChosenInItsDropdowns) {
    const std::string script =
        "0 set-string BackendServerUrl http://127.0.0.1:9\n"
        "0 set-string PlayerData {\"IsTutorialDone\":true,\"IsUITutorialDone\":true}\n"
        "0 set-int IsPlayerNameSet 1\n"
        "0 set-string PlayerName Zoe\n"
        "8 expect field ChangeNamePopup/Panel/BirthDate/Day Dropdown value 0\n"
        "8.1 set-field ChangeNamePopup/Panel/BirthDate/Day Dropdown value 2\n"
        "8.2 set-field ChangeNamePopup/Panel/BirthDate/Month Dropdown value 2\n"
        "8.3 set-field ChangeNamePopup/Panel/BirthDate/Year Dropdown value 10\n"
        "8.5 click ChangeNamePopup/Panel/OkButton\n"
        "9 expect store DOB_dd 2\n"
        "9 expect store DOB_mm 2\n"
        "9 expect store DOB_yy 10\n"
        "9 expect field MenuManager MenuManager isValidDate true\n";
    EXPECT_EQ(play(script, "--clock 2027-03-05T16:00:00"), 0) << log();
}

TEST_F(ShellScenario, SettingsFromTheMenuPauseAndBackReturnsWithTheVolumesStored) {
    const std::string script = std::string(kReturning) +
                               "8 click SettingsButton\n"
                               "8.5 expect status Paused\n"
                               "8.5 expect field SettingScreen SettingsScreen isPlaying false\n"
                               "9 set-field MusicSlider Slider value 0.25\n"
                               "9.2 expect store Music 0.25\n"
                               "9.5 click MissionTab\n"
                               "10 click SettingTab\n"
                               "10.5 click BackButton\n"
                               "11 expect status MainMenu\n";
    EXPECT_EQ(play(script), 0) << log();
}

TEST_F(ShellScenario, LosingFocusInARunPausesItAndResumeGoesOn) {
    const std::string script = std::string(kReturning) +
                               "8 click PlayButton\n"
                               "12 expect status GameInProgress\n"
                               "12 focus false\n"
                               "12.5 expect status Paused\n"
                               "12.5 expect field SettingScreen SettingsScreen isPlaying true\n"
                               "13 focus true\n"
                               "14 click ResumeButton\n"
                               "14.5 expect status GameInProgress\n";
    EXPECT_EQ(play(script), 0) << log();
}

TEST_F(ShellScenario, TheWordHuntTurnsToTheNextDayAtMidnight) {
    const std::string script =
        std::string(kReturning) +
        "8 click WordHuntButton\n"
        "8.5 expect field MenuManager DailyWordHuntManager huntStartDateTime "
        "2027-03-05\n"
        "8.5 expect field WordHuntPanel WordHuntUIManager countDownTimer <60\n"
        "9 clock advance 120\n"
        "9.5 expect field MenuManager DailyWordHuntManager huntStartDateTime "
        "2027-03-06\n"
        "9.5 expect field WordHuntPanel WordHuntUIManager countDownTimer "
        ">86000\n";
    EXPECT_EQ(play(script, "--clock 2027-03-05T23:59:00"), 0) << log();
}

TEST_F(ShellScenario, FeedbackWithABadAddressSendsNothingAndBackReopensSettings) {
    const std::string script =
        std::string(kReturning) +
        "8 click SettingsButton\n"
        "8.5 click FeedbackButton\n"
        "9 set-field FeedbackForm/Panel/Email InputField text not-an-address\n"
        "9 set-field FeedbackForm/Panel/Description InputField text Hi\n"
        "9.5 click SendButton\n"
        "10 expect field FeedbackForm Feedback IsSendingFeedback false\n"
        "10.5 click FeedbackForm/Panel/BackButton\n"
        "11 expect status Paused\n"
        "11 expect field SettingScreen SettingsScreen isPlaying false\n";
    EXPECT_EQ(play(script), 0) << log();
}

TEST_F(ShellScenario, FireKeysAreRemappedAndFireInARun) {
    const std::string remap =
        std::string(kReturning) +
        "8 click SettingsButton\n"
        "8.5 click ControlsButton\n"
        "9 click FireKey\n"
        "9.2 key h down\n"
        "9.3 key h up\n"
        "9.5 expect store KeyFire 104\n"
        "9.6 click FirePad\n"
        "9.7 expect store PadFire 9\n"  // Y is the special fire's: the left shoulder
        "10 click DoneButton\n";
    EXPECT_EQ(play(remap), 0) << log();
    // The special fire's key fires it in a run (five charges on a fresh install).
    const std::string fire = std::string(kReturning) +
                             "8 click PlayButton\n"
                             "10.5 key g down\n"
                             "10.6 key g up\n"
                             "11 expect store SpecialFireCountDB 4\n";
    EXPECT_EQ(play(fire), 0) << log();
}

}  // namespace

// Escape closes the menu popup opened last, and the menu's screens show one at a time: the
// power-up panel opened over the store closes the store; two Escapes leave the plain menu.
TEST_F(ShellScenario, EscapeClosesTheTopPopupAndScreensShowOneAtATime) {
    const std::string script = std::string(kReturning) +
                               "9 click StoreButton\n"
                               "10 expect field MenuManager MenuManager storeSlideIn true\n"
                               "10.5 key Escape down\n"
                               "10.6 key Escape up\n"
                               "11.5 expect field MenuManager MenuManager storeSlideIn false\n"
                               "11.5 expect active StorePopup false\n"
                               "12 click WordHuntButton\n"
                               "12.5 expect active WordHuntPanel true\n"
                               "13 call MenuManager OpenChangeNamePopup\n"
                               "13.5 expect active ChangeNamePopup true\n"
                               "13.5 expect active WordHuntPanel false\n"
                               "14 click NameHelp\n"
                               "14.5 expect active EnterNamePopup true\n"
                               "15 key Escape down\n"
                               "15.1 key Escape up\n"
                               "15.5 expect active EnterNamePopup false\n"
                               "15.5 expect active ChangeNamePopup true\n"
                               "16 key Escape down\n"
                               "16.1 key Escape up\n"
                               "16.5 expect active ChangeNamePopup false\n"
                               "16.5 expect status MainMenu\n";
    EXPECT_EQ(play(script, "--clock 2027-03-05T16:00:00"), 0) << log();
}

// A first launch online asks name and birth date in one popup, titled for both; the first run's
// tutorial (its hand on the play button) waits until the popup is done.
TEST_F(ShellScenario, FirstLaunchAsksNameAndBirthDateBeforeTheTutorialHand) {
    const std::string script =
        "0 set-string BackendServerUrl http://127.0.0.1:9\n"
        "9 expect active ChangeNamePopup true\n"
        "9 expect active ChangeNamePopup/Panel/BirthDate true\n"
        "9 expect field ChangeNamePopup/Panel/Header/Title Text text About You\n"
        "9 expect active MenuTutorialHand false\n"
        "10 click ChangeNamePopup/Panel/CloseButton\n"
        "11 expect active ChangeNamePopup false\n"
        "11 expect active MenuTutorialHand true\n";
    EXPECT_EQ(play(script, "--clock 2027-03-05T16:00:00"), 0) << log();
}

// Once the name is known, the popup asks only the birth date and says so.
TEST_F(ShellScenario, BirthDateOnlyPopupIsTitledForTheBirthDate) {
    const std::string script =
        "0 set-string BackendServerUrl http://127.0.0.1:9\n"
        "0 set-string PlayerData {\"IsTutorialDone\":true,\"IsUITutorialDone\":true}\n"
        "0 set-int IsPlayerNameSet 1\n"
        "0 set-string PlayerName Zoe\n"
        "9 expect field ChangeNamePopup/Panel/Header/Title Text text Your Birthday\n"
        "9.5 click PlayerNameButton\n"
        "10 expect field ChangeNamePopup/Panel/Header/Title Text text Your Name\n"
        "10 expect active ChangeNamePopup/Panel/BirthDate false\n";
    EXPECT_EQ(play(script, "--clock 2027-03-05T16:00:00"), 0) << log();
}

// A script's own mistakes end the run as a bad script (2), named, not as a failed check (1).
TEST_F(ShellScenario, BadStatusNamesAndUnquotedValuesAreScriptErrors) {
    struct Case {
        const char* line;
        const char* says;
    };
    for (const Case& c : {Case{"8 expect status Nonsense\n", "'Nonsense' is not a status"},
                          Case{"8 set-field PlayerNameButton/Text Text text Hello there\n",
                               "quoted, \"Hello there\""}}) {
        EXPECT_EQ(play(c.line), 2) << c.line << log();
        EXPECT_NE(log().find(c.says), std::string::npos) << log();
    }
    EXPECT_EQ(play(std::string(kReturning) + "9 expect status MainMenu\n"), 0) << log();
}
