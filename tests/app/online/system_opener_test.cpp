// The desktop opener the social login hands its page to: a failure of any kind is reported, and
// the address reaches the opener as one argument, never read by a shell.
#include "app/online/system_opener.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// ZOO_BROWSER_OPENER for one test, put back as it was afterwards.
class OpenerSetting {
  public:
    explicit OpenerSetting(const std::string& program) {
        if (const char* was = std::getenv("ZOO_BROWSER_OPENER")) before_ = was;
        ::setenv("ZOO_BROWSER_OPENER", program.c_str(), 1);
    }
    ~OpenerSetting() {
        if (before_.empty())
            ::unsetenv("ZOO_BROWSER_OPENER");
        else
            ::setenv("ZOO_BROWSER_OPENER", before_.c_str(), 1);
    }

  private:
    std::string before_;
};

// Counts the opener's failure reports, which may come from another thread.
struct Reports {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
    std::function<void()> callback() {
        return [this] {
            std::lock_guard lock(mutex);
            ++count;
            changed.notify_all();
        };
    }
    // The bound only keeps a broken opener from hanging the test.
    bool waitForOne() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return count > 0; });
    }
};

constexpr const char* kPage = "http://127.0.0.1:9/social/oauth/authorize?state=s&code_challenge=c";

TEST(SystemOpener, EveryKindOfFailureIsReportedOnce) {
    struct Case {
        const char* opener;
        const char* address;
        const char* what;
    };
    for (const Case c : {Case{"/bin/false", kPage, "the opener exits with a failure"},
                         Case{"/nonexistent/zoomaloo-opener", kPage, "no such opener"},
                         Case{"/bin/true", "file:///etc/passwd", "not a web address"},
                         Case{"/bin/true", "javascript:alert(1)", "not a web address"}}) {
        OpenerSetting setting(c.opener);
        EXPECT_EQ(app::browserOpener(), c.opener);
        Reports reports;
        app::openInBrowser(c.address, reports.callback());
        EXPECT_TRUE(reports.waitForOne()) << c.what;
        std::lock_guard lock(reports.mutex);
        EXPECT_EQ(reports.count, 1) << c.what;
    }
}

TEST(SystemOpener, WithoutTheSettingItIsTheDesktopsOpener) {
    OpenerSetting setting("");
    EXPECT_EQ(app::browserOpener(), "xdg-open");
}

// An opener that writes what it got: the address arrives whole, its shell characters untouched
// (a shell would have run the substitutions).
TEST(SystemOpener, TheAddressIsOneArgumentForTheOpener) {
    const fs::path dir =
        fs::temp_directory_path() / ("zoomaloo_opener_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "opener.sh";
    const fs::path got = dir / "got.txt";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << got.string() << ".part'\nmv '"
            << got.string() << ".part' '" << got.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    OpenerSetting setting(script.string());
    const std::string address = "https://example.test/a?b=1&c=$(touch x);d=`id` e";
    Reports reports;
    app::openInBrowser(address, reports.callback());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(got) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(got);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1|" + address);
    fs::remove_all(dir);
}

}  // namespace
