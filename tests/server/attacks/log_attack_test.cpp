// Log lines and admin listings cannot be forged: every value from a request is escaped.
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "tests/server/attacks/attack_fixture.h"
#include "tests/server/support/raw_socket.h"

namespace server::testing {
namespace {

using protocol::Json;
namespace routes = protocol::routes;

// Each log line starts with its time stamp; a forged line would start with something else, and
// no line may hold a control character.
void expectOnlyRealLines(const std::string& log) {
    // A raw newline inside a logged value would end a line here, so the forged rest turns up as a
    // line of its own and has to pass the stamp check.
    std::istringstream in(log);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // The length check is fatal because the indexes 4, 10 and 19 below would read past the end
        // of a short line. An empty line fails here too.
        ASSERT_GE(line.size(), 24u) << "line " << n << ": " << line;
        // In 2027-01-01T00:00:00.000 index 4 is the first dash, 10 the T and 19 the dot before the
        // milliseconds.
        EXPECT_TRUE(line[4] == '-' && line[10] == 'T' && line[19] == '.')
            << "line " << n << " is not one of the server's: " << line;
        // The bytes are taken as unsigned: with a signed char, those from 0x80 up would be
        // negative and count as below 0x20.
        for (unsigned char c : line)
            ASSERT_FALSE(c < 0x20 || c == 0x7f) << "line " << n << " holds byte " << int(c);
    }
}

std::string percent(unsigned char c) {
    // Room for the percent sign, two hex digits and the closing null: 0x0A becomes %0A.
    char buf[4];
    std::snprintf(buf, sizeof buf, "%%%02X", c);
    return buf;
}

TEST_F(AttackTest, EveryControlCharacterThroughEveryLoggedFieldIsEscaped) {
    // The client= check at the end looks for text sent in X-Forwarded-For, so the server is told
    // to trust that header.
    start({"--trust-proxy"});
    std::vector<int> controls;
    for (int c = 0; c < 0x20; ++c)
        controls.push_back(c);
    // DEL lies apart from the range 0 to 31, which makes 33 bytes to try in four places each.
    controls.push_back(0x7f);
    for (int c : controls) {
        // The raw byte is added as a string of length one, which keeps a zero byte; as a C string
        // it would vanish.
        const auto ch = static_cast<unsigned char>(c);
        // The path (decoded by the server), the request id, the forwarded client address and
        // the method each carry it; raw bytes a header may not hold end that request.
        for (const std::string& request :
             {"GET /p" + percent(ch) + "q HTTP/1.1\r\nHost: t\r\n\r\n",
              "GET /health HTTP/1.1\r\nHost: t\r\nX-Request-Id: id" + std::string(1, char(ch)) +
                  "x\r\n\r\n",
              "GET /health HTTP/1.1\r\nHost: t\r\nX-Forwarded-For: 10.0.0.1" +
                  std::string(1, char(ch)) + "x\r\n\r\n",
              "GE" + std::string(1, char(ch)) + "T /health HTTP/1.1\r\nHost: t\r\n\r\n"}) {
            // A fresh connection for each request, so one that ends in an error cannot disturb the
            // next.
            RawSocket s(server->port());
            s.send(request);
            // Bytes may be refused or accepted, so any status but 0 will do; what counts is the
            // log read at the end.
            EXPECT_NE(statusOf(s.readReply()), 0) << "byte " << c;
        }
    }
    // A forged admin line through the path, and text that hides or reorders what follows.
    const std::string forged =
        "2027-01-01T00:00:00.000%20info%20request%20method=POST%20"
        "path=/api/v1/admin/account/delete%20status=200";
    // Encoded line feed, CR LF, line separator, right-to-left override and next line, then two
    // bytes that are not valid UTF-8.
    for (const std::string& tail :
         {"%0A" + forged, "%0D%0A" + forged, "%E2%80%A8" + forged, std::string("%E2%80%AEnimda"),
          "%C2%85" + forged, std::string("%FF%FE")}) {
        RawSocket s(server->port());
        s.send("GET /x" + tail + " HTTP/1.1\r\nHost: t\r\n\r\n");
        EXPECT_EQ(statusOf(s.readReply()), 404);
    }
    const std::string log = server->log();
    expectOnlyRealLines(log);
    // The %0A in the path was decoded to a newline and must come out as a backslash, an x and two
    // hex digits.
    EXPECT_NE(log.find("path=/p\\x0Aq"), std::string::npos) << "shown as \\xNN";
    EXPECT_NE(log.find("path=/x\\xE2\\x80\\xAEnimda"), std::string::npos);
    EXPECT_NE(log.find("client=10.0.0.1\\x09x"), std::string::npos) << "a tab passes HTTP";
}

// The output of an admin command run on the test's store.
std::string adminOutput(const std::string& storeUrl, const std::string& command) {
    // The quotes keep the shell from splitting the store address; the command goes in bare and may
    // hold several words.
    const std::string cmd = std::string(ZOO_SERVER_EXE) + " --database '" + storeUrl +
                            "' --title-id " + kTitle + " admin " + command + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    // An empty result fails the caller's count of one line, so a command that could not start does
    // not pass.
    if (!p) return {};
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    ::pclose(p);
    return out;
}

TEST_F(AttackTest, AnEventCannotForgeALineOrColumnOfTheEventListing) {
    start({});
    const std::string ticket = login("eventful");
    // Unescaped, the two newlines in these values would make three lines of one, and the three
    // tabs would add three columns.
    Reply r = post(routes::kAnalyticsEvents,
                   {{"events", Json::array({{{"name", "On_Run\n1\tFAKE\tOn_Admin"},
                                             {"paramName", "p\tq"},
                                             {"paramValue", "v\r\nw"},
                                             {"timeMs", 5}}})}},
                   ticket);
    ASSERT_EQ(r.status, 200) << r.raw;
    const std::string out = adminOutput(store->url(), "list-events");
    std::istringstream in(out);
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
        // Five tabs part six columns, so a tab let through from a value raises the count.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 5) << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    }
    // This also catches empty output, for which the checks in the loop never run.
    EXPECT_EQ(lines, 1) << out;
    EXPECT_NE(out.find("On_Run\\x0A1\\x09FAKE"), std::string::npos) << out;
}

TEST_F(AttackTest, AReportFieldCannotForgeAnEntryOfTheAdminListing) {
    start({});
    const std::string ticket = login("reporter");
    // The text opens with a newline so that, unescaped, it would start a line that looks like a
    // report's own. It goes into four values below.
    const std::string fake = "\nreport FFFFFFFFFFFFFFFF  account 0000000000000000  at 1  email a@b";
    Reply r =
        post(routes::kSubmitReport,
             {{"email", "me@example.com" + fake},
              {"fields", Json::array({{{"name", "Summary" + fake}, {"value", "Stuck" + fake}}})},
              {"dimensions", Json::array({{{"name", "Level"}, {"value", "1\r" + fake}}})}},
             ticket);
    ASSERT_EQ(r.status, 200) << r.raw;
    const std::string cmd = std::string(ZOO_SERVER_EXE) + " --database '" + store->url() +
                            "' --title-id " + kTitle + " admin list-reports 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    // The exit status is checked here, so a command that fails is not taken for a short listing.
    ASSERT_EQ(::pclose(p), 0) << out;
    std::istringstream in(out);
    int reportLines = 0;
    for (std::string line; std::getline(in, line);) {
        // With a start of 0, rfind matches only at the head of the line, so an escaped copy
        // further in does not count.
        reportLines += line.rfind("report ", 0) == 0;
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    }
    EXPECT_EQ(reportLines, 1) << out;
    EXPECT_NE(out.find("Stuck\\x0Areport FFFF"), std::string::npos) << out;
}

}  // namespace
}  // namespace server::testing
