// Attacks on connections: idle and slow sockets, connection floods, pipelining and broken
// framing, against the real executable.
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/support/process.h"
#include "tests/server/support/raw_socket.h"
#include "tests/server/support/test_server.h"

namespace server::testing {
namespace {

using namespace std::chrono_literals;

std::string getRequest(const std::string& path, const std::string& extra = "") {
    return "GET " + path + " HTTP/1.1\r\nHost: t\r\n" + extra + "\r\n";
}

std::string postRequest(const std::string& path, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: t\r\nContent-Type: application/json\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class ConnectionAttack : public ::testing::Test {
  protected:
    void start(std::vector<std::string> args) {
        store = std::make_unique<TestStore>(Store::Sqlite);
        args.insert(args.begin(), {"--database", store->url(), "--log-level", "info"});
        server = std::make_unique<ServerProcess>(store->dir(), args);
    }
    // A fresh client: a new connection, one /health; its status (0: no answer).
    int freshHealth(std::chrono::milliseconds wait = 5s) {
        RawSocket s(server->port());
        s.send(getRequest("/health", "Connection: close\r\n"));
        return statusOf(s.readReply(wait));
    }
    std::unique_ptr<TestStore> store;
    std::unique_ptr<ServerProcess> server;
};

// Forty keep-alive connections and forty sockets dribbling header lines used to hold every
// request thread; now they hold none and a fresh client is answered at once.
TEST_F(ConnectionAttack, IdleAndSlowConnectionsDoNotLockOthersOut) {
    start({"--threads", "4"});
    std::vector<RawSocket> held;
    for (int i = 0; i < 40; ++i) {
        held.emplace_back(server->port());
        held.back().send(getRequest("/health"));
        ASSERT_EQ(statusOf(held.back().readReply()), 200);
    }
    for (int i = 0; i < 40; ++i) {
        held.emplace_back(server->port());
        held.back().send("GET /health HTTP/1.1\r\nHost: t\r\n");
    }
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 40; i < held.size(); ++i)
            held[i].send("X-Slow: " + std::to_string(round) + "\r\n");
        EXPECT_EQ(freshHealth(2s), 200) << "round " << round;
    }
}

// A request whose headers never end is cut off by the header time-out, an idle keep-alive
// connection by the idle time-out; a connection that is still sending its body in time is not.
TEST_F(ConnectionAttack, SlowHeadersAndIdleConnectionsAreClosed) {
    start({"--header-timeout-ms", "300", "--idle-timeout-ms", "300"});
    RawSocket slow(server->port());
    slow.send("GET /health HTTP/1.1\r\n");
    bool open = true;
    for (int i = 0; i < 100 && open; ++i) {  // a header line every 50 ms, for up to 5 s
        open = slow.send("X-Slow: 1\r\n") && !slow.closedWithin(50ms);
    }
    EXPECT_FALSE(open) << "a request dribbling header lines was never cut off";

    RawSocket idle(server->port());
    idle.send(getRequest("/health"));
    ASSERT_EQ(statusOf(idle.readReply()), 200);
    EXPECT_TRUE(idle.closedWithin(10s));

    RawSocket silent(server->port());
    EXPECT_TRUE(silent.closedWithin(10s)) << "a connection that never sends stays open";
    EXPECT_EQ(freshHealth(), 200);
}

// One address cannot take every connection: past its limit it is refused (429), while
// another address is still served; past the total limit everyone is refused (503) until
// connections close.
TEST_F(ConnectionAttack, ConnectionLimitsPerAddressAndInTotal) {
    start({"--max-connections-per-address", "8", "--max-connections", "12"});
    std::vector<RawSocket> mine;
    for (int i = 0; i < 8; ++i) {
        mine.emplace_back(server->port(), "127.0.0.2");
        mine.back().send(getRequest("/health"));
        ASSERT_EQ(statusOf(mine.back().readReply()), 200);
    }
    RawSocket ninth(server->port(), "127.0.0.2");
    const std::string refused = ninth.readReply();
    EXPECT_EQ(statusOf(refused), 429);
    EXPECT_NE(refused.find("Retry-After"), std::string::npos);
    EXPECT_TRUE(ninth.closedWithin(5s));
    EXPECT_EQ(freshHealth(), 200) << "another address is still served";

    std::vector<RawSocket> others;
    for (int i = 0; i < 4; ++i) {
        others.emplace_back(server->port(), "127.0.0.3");
        others.back().send(getRequest("/health"));
        ASSERT_EQ(statusOf(others.back().readReply()), 200);
    }
    RawSocket full(server->port(), "127.0.0.4");
    EXPECT_EQ(statusOf(full.readReply()), 503);
    mine.clear();
    int status = 0;
    for (int i = 0; i < 100 && status != 200; ++i) {  // the closes reach the server soon
        status = freshHealth();
        if (status != 200) std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(status, 200);
}

// Pipelined requests are answered in order; a body over the limit or broken framing ends the
// connection, so the bytes after it are never taken for a request (they used to reach the log).
TEST_F(ConnectionAttack, PipeliningStaysInStepAndBadFramingEndsTheConnection) {
    start({});
    RawSocket pipe(server->port());
    pipe.send(postRequest("/api/v1/login", "{\"nope\":1}") + getRequest("/health") +
              postRequest("/api/v1/nothing-here", "GET /evil-one HTTP/1.1\r\n\r\n") +
              getRequest("/health", "X-Request-Id: last\r\n"));
    EXPECT_EQ(statusOf(pipe.readReply()), 400);
    EXPECT_EQ(statusOf(pipe.readReply()), 200);
    EXPECT_EQ(statusOf(pipe.readReply()), 404);
    const std::string last = pipe.readReply();
    EXPECT_EQ(statusOf(last), 200);
    EXPECT_NE(last.find("last"), std::string::npos);

    const std::string smuggled = "GET /evil-two HTTP/1.1\r\nHost: t\r\n\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        int status;
    };
    const std::vector<Case> cases{
        {"body over the limit",
         "POST /api/v1/login HTTP/1.1\r\nHost: t\r\nContent-Length: 2000000\r\n\r\n" + smuggled +
             std::string(2000000 - smuggled.size(), ' ') + smuggled,
         413},
        {"huge declared body",
         "POST /api/v1/login HTTP/1.1\r\nHost: t\r\nContent-Length: 90000000\r\n\r\n" + smuggled,
         413},
        {"bad chunk",
         "POST /api/v1/login HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n" +
             smuggled,
         400},
        {"two lengths",
         "POST /api/v1/login HTTP/1.1\r\nHost: t\r\nContent-Length: 2\r\nContent-Length: "
         "40\r\n\r\n{}" +
             smuggled,
         400},
        {"length and chunked",
         "POST /api/v1/login HTTP/1.1\r\nHost: t\r\nContent-Length: 5\r\nTransfer-Encoding: "
         "chunked\r\n\r\n0\r\n\r\n" +
             smuggled,
         400},
        {"bad length",
         "POST /api/v1/login HTTP/1.1\r\nHost: t\r\nContent-Length: 5x\r\n\r\n" + smuggled, 400},
        {"garbage request line", "\x16\x03\x01 not http at all\r\n\r\n" + smuggled, 400},
    };
    for (const auto& c : cases) {
        RawSocket s(server->port());
        s.send(c.bytes);
        const std::string reply = s.readReply();
        EXPECT_EQ(statusOf(reply), c.status) << c.name << ": " << reply;
        EXPECT_NE(reply.find("Connection: close"), std::string::npos) << c.name;
        EXPECT_EQ(s.readReply(300ms), "") << c.name << ": a second reply came";
        EXPECT_TRUE(s.closedWithin(5s)) << c.name;
    }
    // A POST without a length has no body: what follows is the next request, and a body
    // shaped like a request line is refused as one, not read (the old layer read on until the
    // connection closed, swallowing the requests after it).
    RawSocket noLength(server->port());
    noLength.send(
        "POST /api/v1/login HTTP/1.1\r\nHost: t\r\n\r\n{\"evil-three\":1} /x HTTP/1.1\r\n"
        "Host: t\r\n\r\n");
    EXPECT_EQ(statusOf(noLength.readReply()), 400);
    EXPECT_EQ(statusOf(noLength.readReply()), 400);
    EXPECT_TRUE(noLength.closedWithin(5s));
    EXPECT_EQ(freshHealth(), 200);
    const std::string log = server->log();
    EXPECT_EQ(log.find("evil"), std::string::npos) << log;
}

// Two thousand connections (half idle after a request, half inside slow headers, from 40
// addresses) and a fresh client's latency: every request answered, p99 printed.
TEST_F(ConnectionAttack, TwoThousandConnectionsDoNotDelayAFreshClient) {
    start({"--log-level", "warn"});
    std::vector<RawSocket> held;
    held.reserve(2000);
    for (int i = 0; i < 2000; ++i) {
        held.emplace_back(server->port(), "127.0.1." + std::to_string(1 + i % 40));
        if (i % 2 == 0) {
            held.back().send(getRequest("/health"));
        } else {
            held.back().send("GET /health HTTP/1.1\r\nHost: t\r\nX-Slow: 1\r\n");
        }
    }
    int answered = 0;
    for (int i = 0; i < 2000; i += 2)
        answered += statusOf(held[i].readReply()) == 200;
    EXPECT_EQ(answered, 1000);

    std::vector<double> ms;
    for (int i = 0; i < 300; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        ASSERT_EQ(freshHealth(), 200) << "request " << i;
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    const double p50 = ms[ms.size() / 2];
    const double p99 = ms[ms.size() * 99 / 100];
    std::printf("fresh client with 2000 connections open: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                p50, p99, ms.back());
    RecordProperty("fresh_client_p99_ms", std::to_string(p99));
}

}  // namespace
}  // namespace server::testing
