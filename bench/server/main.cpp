// zoo_server_load: closed-loop load on zoomaloo-server's leaderboard routes or on the sorted-set
// reference, loopback only; and the direct seeders of the server's stores. Each load run prints
// one tab-separated line per operation:
//   store  operation  ops_per_s  p50_ms  p99_ms  completed  failed
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench/server/http_load.h"
#include "bench/server/load_runner.h"
#include "bench/server/player_keys.h"
#include "bench/server/redis_reference.h"
#include "bench/server/store_seeder.h"

namespace {

// Settings of one subcommand. Fields that a subcommand has no option for keep their defaults.
struct Options {
    int port = 0;
    std::string store;
    std::string titleId;
    std::string target;  // seeders: the file or connection string
    bench::Population population;
    bench::LoadOptions load;
    // Kept as a plain number for the command line; runOps turns it into load.maxDuration.
    int seconds = 10;
    // Run in this order, so by default the read boards are measured after the submissions have
    // changed scores.
    std::vector<std::string> ops{"submit", "top", "around", "friends"};
    bool seed = false;
};

// The casts match %lld, whatever type std::int64_t is on the platform. Flushing makes each line
// appear when its operation ends, even through a pipe.
void print(const std::string& store, const bench::LoadReport& report) {
    std::printf("%s\t%s\t%.0f\t%.3f\t%.3f\t%lld\t%lld\n", store.c_str(), report.name.c_str(),
                report.opsPerSecond, report.p50Ms, report.p99Ms,
                static_cast<long long>(report.completed), static_cast<long long>(report.failed));
    std::fflush(stdout);
}

// Shared by the load and seed commands. Use the same counts for both, because players are
// addressed by index: 2000 active players need bench-0 to bench-1999 in the store.
void addPopulation(CLI::App& cmd, Options& o) {
    cmd.add_option("--players", o.population.players, "players in the board");
    cmd.add_option("--social-players", o.population.socialPlayers, "players with friends");
    cmd.add_option("--friends", o.population.friendsPerPlayer, "friends named per social player");
    cmd.add_option("--active-players", o.population.activePlayers,
                   "players submitting and reading during the run");
}

// CLI11 keeps references to these fields and writes them during parsing, so the Options object
// must still exist then.
void addLoad(CLI::App& cmd, Options& o) {
    cmd.add_option("--port", o.port, "port on 127.0.0.1")->required();
    cmd.add_option("--store", o.store, "label of the store in the output");
    cmd.add_option("--threads", o.load.threads, "connections, one thread each");
    // The request and time limits apply to each operation in turn: four operations at 10 seconds
    // can take about 40 seconds in total.
    cmd.add_option("--requests", o.load.maxRequests, "at most this many operations per op");
    cmd.add_option("--seconds", o.seconds, "at most this long per op");
    cmd.add_option("--ops", o.ops, "operations: submit top around friends");
    addPopulation(cmd, o);
}

// Source is any type with the four factory methods. HttpLoad and RedisReference share no base
// class, so the template is what lets one loop serve both.
template <class Source>
int runOps(const std::string& store, Options& o, const Source& source) {
    o.load.maxDuration = std::chrono::seconds(o.seconds);
    for (const auto& op : o.ops) {
        bench::LoadWorkerFactory factory;
        if (op == "submit") {
            factory = source.submitScore();
        } else if (op == "top") {
            factory = source.globalTop();
        } else if (op == "around") {
            factory = source.aroundPlayer();
        } else if (op == "friends") {
            factory = source.friendsBoard();
        } else {
            // A name is checked only when its turn comes, so the operations before it have already
            // run and printed their lines.
            std::fprintf(stderr, "unknown operation %s\n", op.c_str());
            return 2;
        }
        // runLoad joins its workers before returning, so operations never overlap and the source
        // outlives the callables that point to it.
        print(store, bench::runLoad(op, o.load, factory));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Load generator for zoomaloo-server and the sorted-set reference (loopback)"};
    // Exactly one subcommand must be given, so just one of the parsed() branches below runs.
    app.require_subcommand(1);

    // Each subcommand has its own Options, so values given to one can't reach another.
    Options redisOptions;
    auto* redis = app.add_subcommand("redis", "load the sorted-set reference");
    addLoad(*redis, redisOptions);
    // Only this store is filled as part of a load run; the server's stores have their own seeding
    // subcommands.
    redis->add_flag("--seed", redisOptions.seed, "fill the sorted set first");

    Options httpOptions;
    auto* http = app.add_subcommand("http", "load zoomaloo-server (seeded beforehand)");
    addLoad(*http, httpOptions);
    http->add_option("--title", httpOptions.titleId, "the server's title id")->required();

    Options sqliteOptions;
    auto* seedSqlite = app.add_subcommand("seed-sqlite", "seed the server's SQLite file");
    seedSqlite->add_option("--db", sqliteOptions.target, "database file")->required();
    seedSqlite->add_option("--title", sqliteOptions.titleId, "title id")->required();
    addPopulation(*seedSqlite, sqliteOptions);

    Options pgOptions;
    auto* seedPg = app.add_subcommand("seed-postgres", "seed the server's PostgreSQL database");
    seedPg->add_option("--db", pgOptions.target, "libpq connection string")->required();
    seedPg->add_option("--title", pgOptions.titleId, "title id")->required();
    addPopulation(*seedPg, pgOptions);

    // On a parse error or --help this macro prints the message and returns from main.
    CLI11_PARSE(app, argc, argv);
    try {
        if (redis->parsed()) {
            auto& o = redisOptions;
            bench::RedisReference reference("127.0.0.1", static_cast<std::uint16_t>(o.port),
                                            o.population);
            // Runs before runOps, so filling the set is not part of any measured time.
            if (o.seed) reference.seed();
            return runOps(o.store.empty() ? "redis" : o.store, o, reference);
        }
        if (http->parsed()) {
            auto& o = httpOptions;
            bench::HttpLoad load("127.0.0.1", static_cast<std::uint16_t>(o.port), o.titleId,
                                 o.population);
            // Must come before runOps, whose workers send the tickets collected here. It uses as
            // many threads as the load itself.
            load.logIn(o.load.threads);
            return runOps(o.store.empty() ? "server" : o.store, o, load);
        }
        if (seedSqlite->parsed()) {
            bench::seedSqlite(sqliteOptions.target, sqliteOptions.titleId,
                              sqliteOptions.population);
        }
        if (seedPg->parsed()) {
            bench::seedPostgres(pgOptions.target, pgOptions.titleId, pgOptions.population);
        }
    } catch (const std::exception& e) {
        // Failures in connecting, login or seeding that reach here exit with 1, while an unknown
        // operation name exits with 2.
        std::fprintf(stderr, "zoo_server_load: %s\n", e.what());
        return 1;
    }
    return 0;
}
