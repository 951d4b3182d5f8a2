// zoo_server_load: closed-loop load on zoomaloo-server's leaderboard routes, or on the sorted-set
// reference, on loopback only. Prints one tab-separated line per operation:
//   store  operation  ops_per_s  p50_ms  p99_ms  completed  failed
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench/server/load_runner.h"
#include "bench/server/player_keys.h"
#include "bench/server/redis_reference.h"

namespace {

void print(const std::string& store, const bench::LoadReport& report) {
    std::printf("%s\t%s\t%.0f\t%.3f\t%.3f\t%lld\t%lld\n", store.c_str(), report.name.c_str(),
                report.opsPerSecond, report.p50Ms, report.p99Ms,
                static_cast<long long>(report.completed), static_cast<long long>(report.failed));
    std::fflush(stdout);
}

struct Common {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string store;
    bench::Population population;
    bench::LoadOptions load;
    int seconds = 10;
    std::vector<std::string> ops{"submit", "top", "around", "friends"};
    bool seed = false;
};

void addCommon(CLI::App& cmd, Common& c) {
    cmd.add_option("--port", c.port, "server port on 127.0.0.1")->required();
    cmd.add_option("--store", c.store, "label of the store in the output");
    cmd.add_option("--players", c.population.players, "players in the board");
    cmd.add_option("--friends", c.population.friendsPerPlayer, "friends per player");
    cmd.add_option("--threads", c.load.threads, "connections (one thread each)");
    cmd.add_option("--requests", c.load.maxRequests, "at most this many operations per op");
    cmd.add_option("--seconds", c.seconds, "at most this long per op");
    cmd.add_option("--ops", c.ops, "operations: submit top around friends");
    cmd.add_flag("--seed", c.seed, "seed the store first");
}

int runRedis(Common& c) {
    c.load.maxDuration = std::chrono::seconds(c.seconds);
    bench::RedisReference redis(c.host, static_cast<std::uint16_t>(c.port), c.population);
    if (c.seed) redis.seed();
    const std::string store = c.store.empty() ? "redis" : c.store;
    for (const auto& op : c.ops) {
        bench::LoadWorkerFactory factory;
        if (op == "submit")
            factory = redis.submitScore();
        else if (op == "top")
            factory = redis.globalTop();
        else if (op == "around")
            factory = redis.aroundPlayer();
        else if (op == "friends")
            factory = redis.friendsBoard();
        else {
            std::fprintf(stderr, "unknown operation %s\n", op.c_str());
            return 2;
        }
        print(store, bench::runLoad(op, c.load, factory));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Load generator for zoomaloo-server and the sorted-set reference (loopback)"};
    app.require_subcommand(1);
    Common redisArgs;
    auto* redis = app.add_subcommand("redis", "load the sorted-set reference");
    addCommon(*redis, redisArgs);
    CLI11_PARSE(app, argc, argv);
    try {
        if (redis->parsed()) return runRedis(redisArgs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zoo_server_load: %s\n", e.what());
        return 1;
    }
    return 0;
}
