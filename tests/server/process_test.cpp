// Tests against the real executable: durability across SIGKILL, graceful SIGTERM, TLS.
#include <atomic>
#include <cstdlib>
#include <thread>

#include "tests/server/support/process.h"
#include "tests/server/support/store_param.h"

namespace server::testing {
namespace {

using protocol::Json;
namespace routes = protocol::routes;

// The fixture holds only a store. Each test starts the server itself as a separate process on that
// store's URL, which lets it send signals, wait for the exit code and start a second process on
// the same data. Client threads keep requests going meanwhile, and their counts are compared with
// what the server did.
class ProcessTest : public ::testing::TestWithParam<Store> {
  protected:
    void SetUp() override {
        store = std::make_unique<TestStore>(GetParam());
        // A skip in SetUp also keeps the test body from running, so the tests can rely on a usable
        // store.
        if (!store->available()) GTEST_SKIP() << store->whyNot();
    }
    std::unique_ptr<TestStore> store;
};

// Keep-alive lets many small requests share one connection, and no-delay sends each at once. The
// timeouts of 2 and 5 seconds turn a dead server into an empty result instead of a hang.
std::unique_ptr<httplib::Client> clientFor(int port) {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", port);
    c->set_tcp_nodelay(true);
    c->set_keep_alive(true);
    c->set_connection_timeout(2);
    c->set_read_timeout(5);
    return c;
}

// Creates the account on first use and finds it again later, so the same device name leads back to
// the same data after a restart. It throws on failure, and callers on a thread have to catch that.
std::string loginTicket(httplib::Client& c, const std::string& device) {
    Json body{{"titleId", kTitle}, {"identityId", device}, {"createAccount", true}};
    auto res = c.Post(routes::kLogin, body.dump(), "application/json");
    if (!res || res->status != 200) throw std::runtime_error("login failed");
    return Json::parse(res->body)["sessionTicket"].get<std::string>();
}

TEST_P(ProcessTest, EveryAcknowledgedScoreSurvivesSigkill) {
    constexpr int kClients = 4;
    // Each thread writes only its own slot, and the main thread reads the slots after the joins,
    // so plain ints are enough.
    std::vector<int> acked(kClients, 0);
    std::vector<int> sent(kClients, 0);
    {
        ServerProcess server(store->dir(), {"--database", store->url()});
        std::atomic<int> total{0};
        std::atomic<bool> stop{false};
        std::vector<std::thread> clients;
        for (int i = 0; i < kClients; ++i) {
            // i is captured by value because the loop changes it while the threads run.
            clients.emplace_back([&, i] {
                auto c = clientFor(server.port());
                std::string ticket;
                try {
                    ticket = loginTicket(*c, "durable-" + std::to_string(i));
                } catch (...) {
                    // An exception that left the thread function would end the whole test program.
                    // This client simply keeps acked at 0 and is skipped later.
                    return;
                }
                httplib::Headers h{{"Authorization", "Bearer " + ticket}};
                // Bounded: the loop ends when the server dies, or after 20000 sends.
                for (int value = 1; value <= 20000 && !stop.load(); ++value) {
                    Json body{
                        {"statistics", Json::array({{{"name", "TotalFans"}, {"value", value}}})}};
                    // Recorded before the request goes out. If the kill comes after value 42 was
                    // sent but before its reply, acked is 41 and sent is 42, and the store may
                    // hold either.
                    sent[i] = value;
                    auto res =
                        c->Post(routes::kUpdateStatistics, h, body.dump(), "application/json");
                    if (!res) return;  // the server is gone
                    if (res->status == 200) {
                        acked[i] = value;
                        ++total;
                    }
                }
            });
        }
        // Waits at most 2000 times 5 ms, about 10 seconds, for 300 acknowledged scores.
        for (int i = 0; i < 2000 && total.load() < 300; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The kill comes before stop is set, so that requests are still arriving when the process
        // dies. SIGKILL cannot be caught, so no shutdown code gets to save anything.
        server.kill(SIGKILL);
        EXPECT_EQ(server.wait(), 128 + SIGKILL);
        stop.store(true);
        // The threads must be joined before the vector goes away, because destroying a joinable
        // thread terminates the program.
        for (auto& t : clients)
            t.join();
        // Normally 300 within a fraction of a second; a crowded machine may manage fewer.
        EXPECT_GE(total.load(), 20) << "too few acknowledged submissions before the kill";
    }
    ServerProcess again(store->dir(), {"--database", store->url()});
    auto c = clientFor(again.port());
    for (int i = 0; i < kClients; ++i) {
        // Nothing was acknowledged to this client, so the server promised it nothing.
        if (acked[i] == 0) continue;
        httplib::Headers h{
            {"Authorization", "Bearer " + loginTicket(*c, "durable-" + std::to_string(i))}};
        auto res = c->Post(routes::kGetStatistics, h, "{}", "application/json");
        ASSERT_TRUE(res);
        auto stats = protocol::parseBody<protocol::StatisticsResponse>(res->body);
        ASSERT_EQ(stats.statistics.size(), 1u) << i;
        // The values only rise, so the last acknowledged one is the lowest that may be stored.
        EXPECT_GE(stats.statistics[0].value, acked[i]) << "client " << i << " lost a score";
        EXPECT_LE(stats.statistics[0].value, sent[i]);
    }
}

TEST_P(ProcessTest, SigtermFinishesInFlightRequestsAndExitsCleanly) {
    ServerProcess server(store->dir(), {"--database", store->url(), "--log-level", "info"});
    std::atomic<int> ok{0};
    std::atomic<int> broken{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 4; ++i) {
        clients.emplace_back([&, i] {
            auto c = clientFor(server.port());
            std::string ticket;
            try {
                ticket = loginTicket(*c, "term-" + std::to_string(i));
            } catch (...) {
                return;
            }
            httplib::Headers h{{"Authorization", "Bearer " + ticket}};
            for (int n = 0; n < 5000; ++n) {
                auto res = c->Post(routes::kLeaderboardGlobal, h, "{}", "application/json");
                if (!res) return;
                // A body cut off by the shutdown would fail to parse and count as broken. A 503
                // counts as neither, since the server may turn requests away while it stops.
                if (res->status == 200 && Json::accept(res->body)) {
                    ++ok;
                } else if (res->status != 503) {
                    ++broken;
                }
            }
        });
    }
    // Waits up to about 10 seconds for 100 good replies, so that the signal arrives under load.
    for (int i = 0; i < 2000 && ok.load() < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    server.kill(SIGTERM);
    // No stop flag is needed: once the process has gone, each client's next request fails and its
    // thread returns.
    EXPECT_EQ(server.wait(), 0) << server.log();
    for (auto& t : clients)
        t.join();
    EXPECT_GT(ok.load(), 0);
    EXPECT_EQ(broken.load(), 0);
    const std::string log = server.log();
    EXPECT_NE(log.find("finishing the requests in flight"), std::string::npos) << log;
    EXPECT_NE(log.find("zoomaloo-server stopped"), std::string::npos) << log;
}

ZOO_ON_BOTH_STORES(ProcessTest);

TEST(ServerProcessTest, SecretsNeverReachTheLog) {
    TestStore store(Store::Sqlite);
    std::string ticket;
    std::string log;
    {
        ServerProcess server(store.dir(), {"--database", store.url(), "--log-level", "trace"});
        auto c = clientFor(server.port());
        ticket = loginTicket(*c, "secretive");
        httplib::Headers h{{"Authorization", "Bearer " + ticket}, {"X-Admin-Key", kAdminKey}};
        c->Post(routes::kGetProfile, h, "{}", "application/json");
        c->Post(routes::kAdminListReports, h, "{}", "application/json");
        // Here the ticket is part of the query string, so logging the full request target would
        // expose it.
        c->Post((std::string(routes::kGetProfile) + "?ticket=" + ticket).c_str(), h, "{}",
                "application/json");
        server.kill(SIGTERM);
        // The log is read after the process has exited, so that messages from the shutdown are
        // searched too.
        EXPECT_EQ(server.wait(), 0);
        log = server.log();
    }
    // Shows that the requests were logged at all; an empty log would pass the two checks below.
    EXPECT_NE(log.find("path=/api/v1/profile/get"), std::string::npos) << log;
    EXPECT_EQ(log.find(ticket), std::string::npos);
    EXPECT_EQ(log.find(kAdminKey), std::string::npos);
}

TEST(ServerProcessTest, ServesTlsDirectlyWithACertificate) {
    TestStore store(Store::Sqlite);
    const std::string cert = store.dir() + "/cert.pem";
    const std::string key = store.dir() + "/key.pem";
    // -nodes leaves the key unencrypted, so the server needs no passphrase. The quotes keep paths
    // with spaces in one piece.
    const std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-keyout '" +
        key + "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "no openssl command to make a certificate";
    ServerProcess server(store.dir(),
                         {"--database", store.url(), "--tls-cert", cert, "--tls-key", key});
    httplib::SSLClient tls("127.0.0.1", server.port());
    // The certificate is self-signed, so verification would fail before the request was sent.
    tls.enable_server_certificate_verification(false);
    auto res = tls.Get(routes::kHealth);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    httplib::Client plain("127.0.0.1", server.port());
    plain.set_connection_timeout(2);
    plain.set_read_timeout(2);
    auto refused = plain.Get(routes::kHealth);
    // A plain request to the TLS port may get no reply or an error reply; only a 200 would be
    // wrong.
    EXPECT_TRUE(!refused || refused->status != 200);
}

TEST(ServerProcessTest, BadSettingsStopTheStartWithAMessage) {
    TestStore store(Store::Sqlite);
    // The constructor itself has to throw when the server does not start. The database's directory
    // does not exist, so the file cannot be created there.
    EXPECT_THROW(ServerProcess(store.dir(), {"--database", store.dir() + "/no/such/dir/x.db"}),
                 std::runtime_error);
    // The database is a valid one here, which leaves the certificate and key paths as the only
    // cause.
    EXPECT_THROW(ServerProcess(store.dir(), {"--database", store.url(), "--tls-cert", "/nope",
                                             "--tls-key", "/nope"}),
                 std::runtime_error);
}

}  // namespace
}  // namespace server::testing
