#include "bench/server/http_load.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "protocol/protocol.h"

namespace bench {
namespace {

// Returns a client whose connection has already answered a health check, or throws. It is shared
// because LoadOperation is a std::function, which needs a copyable callable.
std::shared_ptr<httplib::Client> connect(const std::string& host, std::uint16_t port) {
    auto client = std::make_shared<httplib::Client>(host, port);
    client->set_keep_alive(true);
    // Without it the body waits behind the headers for the peer's delayed acknowledgement.
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(std::chrono::seconds(5));
    client->set_read_timeout(std::chrono::seconds(30));
    // Open the keep-alive connection now, one at a time: the server listens with a short accept
    // backlog, and a burst of new connections loses some for a second. The run measures the
    // steady state on established connections.
    static std::mutex connecting;
    // Held until the function returns, so the next thread starts connecting only after this one's
    // health reply has arrived. The mutex is static, so login threads and load workers use the
    // same one.
    std::lock_guard lock(connecting);
    // Constructing the client opens no socket; this first request does.
    auto reply = client->Get(protocol::routes::kHealth);
    if (!reply || reply->status != 200) throw std::runtime_error("health check failed");
    return client;
}

std::string submitBody(std::int64_t player, std::uint64_t sequence) {
    protocol::UpdateStatisticsRequest request;
    // Half the submissions raise the best, half are below it and change nothing.
    const std::int64_t score =
        std::max<std::int64_t>(0, Population::score(player) + ((sequence & 1) ? 1000 : -1000));
    request.statistics.push_back({protocol::kStatTotalFans, static_cast<std::int32_t>(score)});
    return protocol::toBody(request);
}

// The parameters are unnamed because the body is the same for every player; they exist to match
// the function pointer that post takes.
std::string topBody(std::int64_t, std::uint64_t) {
    protocol::LeaderboardRequest request;
    request.startPosition = 0;
    request.maxResults = 50;
    return protocol::toBody(request);
}

// The body names no player; only the Authorization header added in post differs between players.
std::string aroundBody(std::int64_t, std::uint64_t) {
    protocol::LeaderboardRequest request;
    request.maxResults = 10;
    return protocol::toBody(request);
}

std::string friendsBody(std::int64_t, std::uint64_t) {
    protocol::LeaderboardRequest request;
    request.startPosition = 0;
    request.maxResults = 50;
    return protocol::toBody(request);
}

// The first few failures of a run go to stderr, so that a failed count has a reason beside it.
void reportFailure(const std::string& route, const std::string& what) {
    // One counter for the whole process: fetch_add returns the old value, so calls 0 to 4 print
    // and later ones stay silent.
    static std::atomic<int> reported{0};
    if (reported.fetch_add(1) < 5)
        std::fprintf(stderr, "http load: %s: %s\n", route.c_str(), what.c_str());
}

}  // namespace

HttpLoad::HttpLoad(std::string host, std::uint16_t port, std::string titleId, Population population)
    : host_(std::move(host)), port_(port), titleId_(std::move(titleId)), population_(population) {}

void HttpLoad::logIn(int threads) {
    // Sized before the threads start, so each can write its own element without a lock and nothing
    // reallocates.
    authorization_.assign(static_cast<std::size_t>(population_.activePlayers), {});
    std::atomic<std::int64_t> next{0};
    std::atomic<bool> failed{false};
    std::string failure;
    std::mutex failureMutex;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            auto client = connect(host_, port_);
            // Each index is handed out once. After a failure the other threads finish their
            // current login and stop at this check.
            for (std::int64_t i = next++; i < population_.activePlayers && !failed; i = next++) {
                protocol::LoginRequest request;
                request.titleId = titleId_;
                request.identityId = Population::deviceId(i);
                request.createAccount = false;
                auto reply = client->Post(protocol::routes::kLogin, protocol::toBody(request),
                                          "application/json");
                if (!reply || reply->status != 200) {
                    std::lock_guard lock(failureMutex);
                    // An empty reply means no response arrived, so the text comes from the
                    // transport error instead. If several threads fail, the last one's text stays.
                    failure = reply ? std::to_string(reply->status) + " " + reply->body
                                    : httplib::to_string(reply.error());
                    failed = true;
                    return;
                }
                const auto login = protocol::parseBody<protocol::LoginResponse>(reply->body);
                authorization_[static_cast<std::size_t>(i)] =
                    protocol::kBearerPrefix + login.sessionTicket;
            }
        });
    }
    for (auto& thread : pool)
        thread.join();
    // All threads are joined, so failure can be read without its mutex.
    if (failed) throw std::runtime_error("login of a seeded player failed: " + failure);
}

// Works in two stages: the outer lambda runs once per worker and connects, the inner one runs once
// per operation and reuses that client.
LoadWorkerFactory HttpLoad::post(std::string route,
                                 std::string (*body)(std::int64_t, std::uint64_t)) const {
    return [this, route, body](int) -> LoadOperation {
        auto client = connect(host_, port_);
        return [this, client, route, body](std::uint64_t sequence) {
            // Uses the same activePlayers that sized authorization_, so the index is in range
            // after logIn. The count must be above zero because pick takes a remainder by it.
            const std::int64_t player = Population::pick(sequence, population_.activePlayers);
            const httplib::Headers headers{
                {protocol::kAuthorizationHeader, authorization_[static_cast<std::size_t>(player)]}};
            // Only for the failure message; runLoad measures latency itself.
            const auto started = std::chrono::steady_clock::now();
            auto reply = client->Post(route, headers, body(player, sequence), "application/json");
            if (reply && reply->status == 200) return true;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - started)
                                .count();
            reportFailure(route, (reply ? std::to_string(reply->status) + " " + reply->body
                                        : httplib::to_string(reply.error())) +
                                     " after " + std::to_string(ms) + " ms");
            return false;
        };
    };
}

LoadWorkerFactory HttpLoad::submitScore() const {
    return post(protocol::routes::kUpdateStatistics, submitBody);
}
LoadWorkerFactory HttpLoad::globalTop() const {
    return post(protocol::routes::kLeaderboardGlobal, topBody);
}
LoadWorkerFactory HttpLoad::aroundPlayer() const {
    return post(protocol::routes::kLeaderboardAround, aroundBody);
}
LoadWorkerFactory HttpLoad::friendsBoard() const {
    return post(protocol::routes::kLeaderboardFriends, friendsBody);
}

}  // namespace bench
