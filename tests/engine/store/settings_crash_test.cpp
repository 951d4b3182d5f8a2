// Kills a writer process with SIGKILL at varied points and checks that every flush it reported
// as done is on disk, whole. The writer reports "flushed N" only after flush() returned.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "engine/store/settings.h"
#include "tests/engine/store/temp_folder.h"

#ifndef ZOO_CRASH_ROUNDS
#define ZOO_CRASH_ROUNDS 30
#endif

namespace {

using engine::Settings;

constexpr int kSpreadKeys = 50;

std::string spreadKey(int n) {
    return "k" + std::to_string(n % kSpreadKeys);
}

// Each flush N writes several keys that must agree with each other after any crash.
[[noreturn]] void writerLoop(const std::filesystem::path& dir, int reportFd) {
    Settings s(dir);
    int n = s.getInt("counter");
    for (;;) {
        ++n;
        s.setInt("counter", n);
        s.setString("text", "value " + std::to_string(n));
        s.setFloat("half", static_cast<float>(n) * 0.5f);
        s.setInt(spreadKey(n), n);
        if (n % 7 == 0) s.deleteKey("odd-one");
        if (n % 7 == 3) s.setInt("odd-one", n);
        if (!s.flush()) _exit(3);
        char line[32];
        const int len = std::snprintf(line, sizeof line, "flushed %d\n", n);
        if (write(reportFd, line, static_cast<std::size_t>(len)) != len) _exit(4);
    }
}

// Reads "flushed N" lines; returns the last N, or -1 at end of input before `wanted` lines.
class Reports {
  public:
    explicit Reports(int fd) : fd_(fd) {}
    int readLines(int wanted) {
        for (int seen = 0; seen < wanted;) {
            const auto nl = buf_.find('\n');
            if (nl == std::string::npos) {
                char chunk[256];
                const ssize_t got = read(fd_, chunk, sizeof chunk);
                if (got <= 0) return -1;
                buf_.append(chunk, static_cast<std::size_t>(got));
                continue;
            }
            last_ = std::stoi(buf_.substr(8, nl - 8));
            buf_.erase(0, nl + 1);
            ++seen;
        }
        return last_;
    }
    // After the writer died: takes in the lines it managed to send before the kill.
    int drain() {
        while (readLines(1) != -1) {
        }
        return last_;
    }

  private:
    int fd_;
    std::string buf_;
    int last_ = 0;
};

TEST(SettingsCrash, EveryReportedFlushSurvivesSigkill) {
    engine::test::TempFolder dir;
    std::mt19937 gen(20261223);
    int reportedBefore = 0;

    for (int round = 0; round < ZOO_CRASH_ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            writerLoop(dir.path(), fds[1]);
        }
        close(fds[1]);

        Reports reports(fds[0]);
        const int wanted = std::uniform_int_distribution<int>(1, 25)(gen);
        ASSERT_NE(reports.readLines(wanted), -1) << "the writer stopped early";
        // Spin a varied number of steps so the kill lands at different points of a flush.
        volatile unsigned spin = 0;
        const unsigned steps = std::uniform_int_distribution<unsigned>(0, 200000)(gen);
        for (unsigned i = 0; i < steps; ++i)
            spin = spin + 1;
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        const int reported = reports.drain();
        close(fds[0]);
        ASSERT_GT(reported, reportedBefore);

        Settings s(dir.path());
        ASSERT_TRUE(s.setAsidePath().empty()) << "a killed writer never leaves an unreadable file";
        const int n = s.getInt("counter");
        // Every reported flush is there; at most the one in flight when killed is extra.
        ASSERT_GE(n, reported);
        ASSERT_LE(n, reported + 1);
        // The keys of one flush commit together.
        EXPECT_EQ(s.getString("text"), "value " + std::to_string(n));
        EXPECT_EQ(s.getFloat("half"), static_cast<float>(n) * 0.5f);
        for (int m = std::max(1, n - kSpreadKeys + 1); m <= n; ++m) {
            ASSERT_EQ(s.getInt(spreadKey(m)), m) << spreadKey(m);
        }
        int lastOdd = 0;
        for (int m = 1; m <= n; ++m) {
            if (m % 7 == 0) lastOdd = 0;
            if (m % 7 == 3) lastOdd = m;
        }
        EXPECT_EQ(s.hasKey("odd-one"), lastOdd != 0);
        if (lastOdd != 0) {
            EXPECT_EQ(s.getInt("odd-one"), lastOdd);
        }
        reportedBefore = n;
    }
}

}  // namespace
