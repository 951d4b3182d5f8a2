/*
 * Offers the same four operations as the HTTP load, but against one Redis sorted set, as a
 * reference. seed rebuilds the set from the synthetic population, and the factories then give each
 * worker its own connection and an operation to repeat. Seeding and reading agree on the key and
 * on the member names, so both must change together. Factories, and operations that look up
 * players, point back to this object, which must outlive the run.
 */
#include "bench/server/redis_reference.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/server/resp_client.h"

namespace bench {
namespace {

constexpr std::string_view kBoard = "TotalFans";

// Maps a player index to its name in the set, so player 42 is p42.
std::string member(std::int64_t i) {
    return "p" + std::to_string(i);
}

}  // namespace

RedisReference::RedisReference(std::string host, std::uint16_t port, Population population)
    : host_(std::move(host)), port_(port), population_(population) {}

void RedisReference::seed() const {
    RespClient client(host_, port_);
    // Drops the old set first, so that scores raised by an earlier run or players beyond the new
    // count don't remain.
    client.command({"DEL", kBoard});
    // Players per ZADD; kInFlight is how many such commands are sent before their replies are
    // read.
    constexpr std::int64_t kBatch = 1000;
    constexpr int kInFlight = 16;
    int queued = 0;
    std::vector<std::string> texts;
    for (std::int64_t first = 0; first < population_.players; first += kBatch) {
        // The last batch may be short: with 2500 players it covers 2000 to 2499.
        const std::int64_t last = std::min(population_.players, first + kBatch);
        texts.clear();
        for (std::int64_t i = first; i < last; ++i) {
            // ZADD takes each score before its member, so the order of these two lines matters.
            texts.push_back(std::to_string(Population::score(i)));
            texts.push_back(member(i));
        }
        std::vector<std::string_view> args{"ZADD", kBoard};
        // The views point into texts, so they are made only once it is full; growing it could move
        // the strings.
        for (const auto& text : texts)
            args.emplace_back(text);
        client.queue(args);
        // Sends 16 commands together to save round trips, then reads one reply for each so that
        // replies stay matched to commands.
        if (++queued == kInFlight) {
            client.flush();
            for (; queued > 0; --queued) {
                if (client.read().type == RespValue::Type::Error) {
                    throw std::runtime_error("redis seed: ZADD failed");
                }
            }
        }
    }
    // Sends what didn't fill a round: a million players make 1000 batches, 62 full rounds and 8
    // left over.
    client.flush();
    for (; queued > 0; --queued)
        client.read();
}

LoadWorkerFactory RedisReference::submitScore() const {
    return [this](int) -> LoadOperation {
        auto client = std::make_shared<RespClient>(host_, port_);
        // The captured shared pointer keeps the worker's connection open for as long as its
        // operation exists.
        return [this, client](std::uint64_t sequence) {
            const std::int64_t player = Population::pick(sequence, population_.activePlayers);
            // Half the submissions raise the best, half are below it and must not change it.
            const std::int64_t score = Population::score(player) + ((sequence & 1) ? 1000 : -1000);
            const std::string value = std::to_string(score);
            const std::string name = member(player);
            // GT makes Redis keep the higher score. The integer reply counts added members and is
            // 0 for an existing one, so success is judged by the reply type, not the value.
            return client->command({"ZADD", kBoard, "GT", value, name}).type ==
                   RespValue::Type::Integer;
        };
    };
}

LoadWorkerFactory RedisReference::globalTop() const {
    return [this](int) -> LoadOperation {
        auto client = std::make_shared<RespClient>(host_, port_);
        return [client](std::uint64_t) {
            // Both ends are inclusive, so 0 to 49 is 50 rows, the same size as the HTTP request
            // asks for.
            const RespValue reply = client->command({"ZREVRANGE", kBoard, "0", "49", "WITHSCORES"});
            return reply.type == RespValue::Type::Array && !reply.elements.empty();
        };
    };
}

LoadWorkerFactory RedisReference::aroundPlayer() const {
    return [this](int) -> LoadOperation {
        auto client = std::make_shared<RespClient>(host_, port_);
        return [this, client](std::uint64_t sequence) {
            const std::string name = member(Population::pick(sequence, population_.activePlayers));
            const RespValue rank = client->command({"ZREVRANK", kBoard, name});
            // A player missing from the set gets a null reply, which counts as a failed operation.
            if (rank.type != RespValue::Type::Integer) return false;
            // Ranks start at 0. Rank 100 reads rows 95 to 104; rank 2 is clamped and reads 0 to 9,
            // still ten rows.
            const std::int64_t from = std::max<std::int64_t>(0, rank.integer - 5);
            const std::string start = std::to_string(from);
            const std::string stop = std::to_string(from + 9);
            // A second round trip within the same operation, so the measured latency covers both.
            const RespValue rows =
                client->command({"ZREVRANGE", kBoard, start, stop, "WITHSCORES"});
            return rows.type == RespValue::Type::Array && !rows.elements.empty();
        };
    };
}

LoadWorkerFactory RedisReference::friendsBoard() const {
    return [this](int) -> LoadOperation {
        auto client = std::make_shared<RespClient>(host_, port_);
        return [this, client](std::uint64_t sequence) {
            const std::int64_t player = Population::pick(sequence, population_.activePlayers);
            std::vector<std::string> names;
            // One more than the friends, for the player's own row: 21 names by default.
            names.reserve(population_.friendsPerPlayer + 1);
            names.push_back(member(player));
            for (int k = 0; k < population_.friendsPerPlayer; ++k) {
                names.push_back(member(population_.friendOf(player, k)));
            }
            std::vector<std::string_view> args{"ZMSCORE", kBoard};
            for (const auto& name : names)
                args.emplace_back(name);
            const RespValue reply = client->command(args);
            // ZMSCORE answers with one element per name in request order, so a different size
            // means the reply can't be matched to names.
            if (reply.type != RespValue::Type::Array || reply.elements.size() != names.size()) {
                return false;
            }
            std::vector<std::pair<double, std::size_t>> rows;
            rows.reserve(names.size());
            for (std::size_t i = 0; i < reply.elements.size(); ++i) {
                // Names missing from the set come back as null and are left out of the board.
                if (reply.elements[i].type == RespValue::Type::Bulk) {
                    rows.emplace_back(std::stod(reply.elements[i].text), i);
                }
            }
            // ZMSCORE doesn't sort, so ranking the friends is done here and counts towards the
            // latency. Equal scores may come in either order.
            std::sort(rows.begin(), rows.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
            return !rows.empty();
        };
    };
}

}  // namespace bench
