#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace services {

// The daily reminder for when the game is not running: a systemd user timer that fires every
// day at a local hour and shows the notification through gdbus (no game process needed).
//
// Files: <unitDir>/zoomaloo-reminder.service and .timer, unitDir defaulting to
// $XDG_CONFIG_HOME/systemd/user (else ~/.config/systemd/user). After writing or removing them
// `systemctl --user daemon-reload` and `enable --now` / `disable --now` run through `run`
// (tests give their own; a failure is logged, the files stay as they are).
class ReminderTimer {
  public:
    static constexpr const char* kUnitName = "zoomaloo-reminder";
    // Runs a program with arguments (no shell); returns its exit code.
    using Runner = std::function<int(const std::vector<std::string>&)>;

    explicit ReminderTimer(std::filesystem::path unitDir = defaultUnitDir(), Runner run = {});

    [[nodiscard]] static std::filesystem::path defaultUnitDir();

    // Writes both units for `hour`:00 with the notification's title and text, and enables the
    // timer. False (logged) when the files cannot be written.
    bool install(int hour, const std::string& title, const std::string& body);
    // Disables the timer and removes both files; true when none is left.
    bool remove();
    [[nodiscard]] bool installed() const;

    [[nodiscard]] std::filesystem::path timerPath() const;
    [[nodiscard]] std::filesystem::path servicePath() const;

    // The unit files' text (also what install writes).
    [[nodiscard]] static std::string timerUnit(int hour);
    [[nodiscard]] static std::string serviceUnit(const std::string& title, const std::string& body);

  private:
    std::filesystem::path dir_;
    Runner run_;
};

// Quotes one argument for a systemd ExecStart line: inside double quotes, with backslashes,
// double quotes, percent and dollar signs escaped, so the text reaches gdbus as one argument.
[[nodiscard]] std::string systemdQuote(const std::string& text);

}  // namespace services
