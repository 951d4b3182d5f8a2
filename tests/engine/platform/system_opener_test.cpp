/*
 * Checks how addresses are filtered, how mail drafts are built and how an address reaches the
 * program that opens it. The last test swaps that program for a small script that records its
 * arguments in a temporary folder, so no browser or mail client is started.
 */
#include "engine/platform/system_opener.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SystemOpener, OnlyWebAndMailAddressesAreOpenable) {
    struct Case {
        const char* address;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.org/game", true},  {"HTTP://example.org", true},
        {"mailto:team@example.org", true},   {"https://", false},
        {"file:///etc/passwd", false},       {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},           {"", false},
        {"https://example.org/\nrm", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isOpenableAddress(c.address), c.ok) << c.address;
}

TEST(SystemOpener, MailDraftEncodesSubjectAndBody) {
    // The ampersand in the subject must become %26; left raw, it would start a new field after "Hi
    // ".
    EXPECT_EQ(mailDraftAddress("team@example.org", "Hi & bye", "line 1\nline 2"),
              "mailto:team@example.org?subject=Hi%20%26%20bye&body=line%201%0Aline%202");
    // An empty field is left out together with its separator, so two empty fields leave no
    // question mark.
    EXPECT_EQ(mailDraftAddress("a@b.c", "", ""), "mailto:a@b.c");
    EXPECT_EQ(mailDraftAddress("a@b.c", "", "x"), "mailto:a@b.c?body=x");
}

TEST(SystemOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("zoo_opener_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "fake-open";
    const auto out = dir / "args.txt";
    {
        std::ofstream s(script);
        // printf reuses its format for each argument, so the file holds the argument count and
        // then every argument, each closed by a bar.
        s << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << "'\n";
    }
    ::chmod(script.c_str(), 0755);
    // Shell metacharacters stay inside the one argument.
    const std::string tricky =
        "https://example.org/a b;touch " + (dir / "pwned").string() + "&x=$(id)";
    // The output is read straight after this call, so the script must have finished by the time it
    // returns.
    EXPECT_EQ(openAddress(tricky, script.string(), true), OpenResult::Opened);
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1|" + tricky + "|");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

    EXPECT_EQ(openAddress("file:///etc/passwd", script.string(), true), OpenResult::Refused);
    EXPECT_EQ(openAddress("https://example.org", (dir / "missing").string(), true),
              OpenResult::Failed);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
