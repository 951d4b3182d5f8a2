/*
 * Installs and removes a pair of systemd user units that show a daily notification without the
 * game. The timer unit holds the hour and names the service unit, whose command line carries the
 * quoted title and text. Installing writes the files before telling systemctl about them; removing
 * disables the timer before deleting them. Nothing is remembered in memory: the timer file on disk
 * is what marks the reminder as installed.
 */
#include "services/notifications/reminder_timer.h"

#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace services {

namespace {

// Forks, runs the program found through PATH and blocks until it ends. Returns its exit code, or
// -1 when there is nothing to run, the fork or wait fails, or a signal killed it.
int runProgram(const std::vector<std::string>& args) {
    if (args.empty()) return -1;
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when execvp failed. _exit skips the exit handlers and stream buffers copied
        // from the parent, which must not run twice; 127 is the shell's code for a command not
        // found.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // After a failed open the stream is already in a failed state, so this writes nothing and the
    // function returns false.
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

// Example: 50% "off" becomes "50%% \"off\"", with the outer quotes included. A line break turns
// into a backslash and an n, because a raw one would end the ExecStart line.
std::string systemdQuote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        if (c == '%' || c == '$') {  // specifiers and variables are not expanded
            out += c;
            out += c;
            continue;
        }
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

ReminderTimer::ReminderTimer(std::filesystem::path unitDir, Runner run)
    : dir_(std::move(unitDir)), run_(run ? std::move(run) : Runner(runProgram)) {}

std::filesystem::path ReminderTimer::defaultUnitDir() {
    // A variable that is set but empty counts as unset.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "systemd" / "user";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".config" / "systemd" / "user";
}

std::filesystem::path ReminderTimer::timerPath() const {
    return dir_ / (std::string(kUnitName) + ".timer");
}
std::filesystem::path ReminderTimer::servicePath() const {
    return dir_ / (std::string(kUnitName) + ".service");
}

// An hour outside 0 to 23 falls back to 17. So 9 gives "*-*-* 09:00:00" and 24 gives "*-*-*
// 17:00:00".
std::string ReminderTimer::timerUnit(int hour) {
    char when[32];
    std::snprintf(when, sizeof when, "*-*-* %02d:00:00", hour < 0 || hour > 23 ? 17 : hour);
    return std::string("[Unit]\nDescription=Zoomaloo daily reminder\n\n[Timer]\nOnCalendar=") +
           when + "\nUnit=" + kUnitName + ".service\n\n[Install]\nWantedBy=timers.target\n";
}

// The title and text are fixed in the unit when it is written, so changing them takes another
// install.
std::string ReminderTimer::serviceUnit(const std::string& title, const std::string& body) {
    return "[Unit]\nDescription=Zoomaloo daily reminder notification\n\n[Service]\nType=oneshot\n"
           "ExecStart=/usr/bin/gdbus call --session --dest org.freedesktop.Notifications "
           "--object-path /org/freedesktop/Notifications --method "
           "org.freedesktop.Notifications.Notify Zoomaloo 0 \"\" " +
           systemdQuote(title) + " " + systemdQuote(body) + " [] {} 8000\n";
}

bool ReminderTimer::install(int hour, const std::string& title, const std::string& body) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    // The service goes first: if it cannot be written, the timer file is not touched. A directory
    // that could not be created also shows up here, as a failed write.
    if (!writeFile(servicePath(), serviceUnit(title, body)) ||
        !writeFile(timerPath(), timerUnit(hour))) {
        spdlog::error("reminder: the timer units cannot be written in {}", dir_.string());
        return false;
    }
    // The reload must come first so that systemd knows the new files before enabling; if it fails,
    // enable is not tried. Either failure is only logged, and the result still reports the files
    // as written.
    if (run_({"systemctl", "--user", "daemon-reload"}) != 0 ||
        run_({"systemctl", "--user", "enable", "--now", std::string(kUnitName) + ".timer"}) != 0)
        spdlog::error("reminder: systemctl --user could not enable {}.timer (no user manager?)",
                      kUnitName);
    return true;
}

bool ReminderTimer::remove() {
    // Disabling comes before the deletion because systemctl reads the unit's [Install] section to
    // find what to undo.
    if (installed() &&
        run_({"systemctl", "--user", "disable", "--now", std::string(kUnitName) + ".timer"}) != 0)
        spdlog::error("reminder: systemctl --user could not disable {}.timer", kUnitName);
    // With an error code these calls do not throw, and a file that is already missing is no error.
    std::error_code ec;
    std::filesystem::remove(timerPath(), ec);
    std::filesystem::remove(servicePath(), ec);
    (void)run_({"systemctl", "--user", "daemon-reload"});
    return !installed();
}

// Checks the timer file only, not whether systemd has it enabled. An error while looking counts as
// not installed.
bool ReminderTimer::installed() const {
    std::error_code ec;
    return std::filesystem::exists(timerPath(), ec);
}

}  // namespace services
