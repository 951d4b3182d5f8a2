// Soak (CTest label soak): SIGKILL after SIGKILL under write load, on both stores; every
// acknowledged score must be there after the restart. Prints the acknowledged and lost counts.
//   ZOO_KILL_ROUNDS (default 10) rounds, ZOO_KILL_CLIENTS (default 8) writers.
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "tests/server/support/process.h"
#include "tests/server/support/store_param.h"

namespace server::testing {
namespace {

using protocol::Json;
namespace routes = protocol::routes;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : fallback;
}

class DurabilitySoak : public ::testing::TestWithParam<Store> {};

std::string ticketFor(httplib::Client& c, const std::string& device) {
    Json body{{"titleId", kTitle}, {"identityId", device}, {"createAccount", true}};
    auto res = c.Post(routes::kLogin, body.dump(), "application/json");
    if (!res || res->status != 200) return {};
    return Json::parse(res->body)["sessionTicket"].get<std::string>();
}

TEST_P(DurabilitySoak, KillRoundsUnderWriteLoseNoAcknowledgedScore) {
    TestStore store(GetParam());
    if (!store.available()) GTEST_SKIP() << store.whyNot();
    const int rounds = envInt("ZOO_KILL_ROUNDS", 10);
    const int clients = envInt("ZOO_KILL_CLIENTS", 8);
    std::vector<std::int64_t> acked(clients, 0);
    std::int64_t totalAcked = 0;
    std::int64_t lost = 0;
    for (int round = 0; round < rounds; ++round) {
        ServerProcess server(store.dir(), {"--database", store.url()});
        std::atomic<int> done{0};
        std::vector<std::thread> writers;
        for (int i = 0; i < clients; ++i) {
            writers.emplace_back([&, i] {
                httplib::Client c("127.0.0.1", server.port());
                c.set_keep_alive(true);
                c.set_read_timeout(5);
                const std::string ticket = ticketFor(c, "soak-" + std::to_string(i));
                if (ticket.empty()) return;
                httplib::Headers h{{"Authorization", "Bearer " + ticket}};
                for (std::int64_t value = acked[i] + 1;; ++value) {
                    Json body{
                        {"statistics", Json::array({{{"name", "TotalFans"}, {"value", value}}})}};
                    auto res =
                        c.Post(routes::kUpdateStatistics, h, body.dump(), "application/json");
                    if (!res) return;
                    if (res->status == 200) {
                        acked[i] = value;
                        ++done;
                    }
                }
            });
        }
        // Killed at a moment that depends on the round, after some writes went through.
        const int target = 200 + (round * 7919) % 3000;
        for (int w = 0; w < 4000 && done.load() < target; ++w)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.kill(SIGKILL);
        server.wait();
        for (auto& t : writers)
            t.join();
        totalAcked += done.load();
    }
    ServerProcess again(store.dir(), {"--database", store.url()});
    httplib::Client c("127.0.0.1", again.port());
    for (int i = 0; i < clients; ++i) {
        httplib::Headers h{
            {"Authorization", "Bearer " + ticketFor(c, "soak-" + std::to_string(i))}};
        auto res = c.Post(routes::kGetStatistics, h, "{}", "application/json");
        ASSERT_TRUE(res);
        auto stats = protocol::parseBody<protocol::StatisticsResponse>(res->body);
        const std::int64_t stored = stats.statistics.empty() ? 0 : stats.statistics[0].value;
        if (stored < acked[i]) lost += acked[i] - stored;
        EXPECT_GE(stored, acked[i]) << "writer " << i;
    }
    std::printf("%d SIGKILLs under write load: %lld acknowledged writes, %lld lost\n", rounds,
                static_cast<long long>(totalAcked), static_cast<long long>(lost));
    RecordProperty("acknowledged", std::to_string(totalAcked));
    RecordProperty("lost", std::to_string(lost));
}

ZOO_ON_BOTH_STORES(DurabilitySoak);

}  // namespace
}  // namespace server::testing
