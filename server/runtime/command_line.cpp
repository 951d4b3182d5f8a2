/*
 * Turns the program's arguments and ZOOMALOO_ environment variables into a Settings, then runs
 * either the server or one admin command on the store. runCommandLine binds the options to local
 * variables and to the Settings, parses, fills in values that depend on others, checks the admin
 * credential and sets up logging. Admin commands go through withStore, which opens the database
 * and turns exceptions into an exit code; otherwise control passes to serve. That one blocks the
 * stop signals, builds the ServerInstance, and shares an atomic flag with a waiter thread that
 * asks the instance to stop.
 */
#include "server/runtime/command_line.h"
#include "server/runtime/admin_events.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include "protocol/protocol.h"
#include "server/core/api_error.h"
#include "server/domain/accounts.h"
#include "server/domain/social.h"
#include "server/runtime/admin_commands.h"
#include "server/runtime/instance.h"
#include "server/storage/store_concurrency.h"

namespace server::runtime {
namespace {

// Strips newlines, carriage returns and spaces from the end only, so "key\r\n" gives "key" while
// leading blanks stay part of the credential. A file of nothing but those gives an empty string,
// which the caller treats as no key from the file.
std::string readSecretFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the admin key file");
    std::stringstream s;
    s << in.rdbuf();
    std::string key = s.str();
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' ')) {
        key.pop_back();
    }
    return key;
}

// Logs go to stderr, which leaves stdout to the output of the admin commands. spdlog registers the
// logger by name and throws on a second one of that name, so this can run only once per process.
void setUpLogging(const std::string& level) {
    auto logger = spdlog::stderr_logger_mt("zoomaloo-server");
    logger->set_pattern("%Y-%m-%dT%H:%M:%S.%e %l %v");
    logger->set_level(spdlog::level::from_str(level));
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
}

// Writes a temporary file beside the target and renames it over the target, so a script waiting
// for the file never reads it half-written. The inner block closes the stream first; otherwise the
// number could still be in the buffer at the rename.
void writePortFile(const std::string& path, int port) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp);
        out << port << "\n";
    }
    std::filesystem::rename(tmp, path);
}

std::string describeStore(const std::string& database) {
    // A PostgreSQL connection string may hold a password: name only the kind.
    if (database.find("://") != std::string::npos || database.find('=') != std::string::npos) {
        return "postgresql";
    }
    return "sqlite " + database;
}

int serve(Settings settings) {
    // Signals are taken by a waiting thread, so block them before any thread starts.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads started later inherit this mask, so they too leave SIGINT and SIGTERM pending for
    // sigtimedwait. Were one of them to have a signal unblocked, its default action would end the
    // process at once.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    SystemClock clock;
    std::unique_ptr<ServerInstance> instance;
    try {
        instance = std::make_unique<ServerInstance>(settings, clock);
    } catch (const std::exception& e) {
        spdlog::critical("cannot start: {}", e.what());
        return 1;
    }
    spdlog::info(
        "zoomaloo-server listening on {}://{}:{} title={} store={} admin={} threads={} "
        "connections={}",
        settings.http.tlsCertFile.empty() ? "http" : "https", settings.address, instance->port(),
        settings.domain.titleId, describeStore(settings.database),
        settings.http.adminKey.empty() ? "off" : "on", settings.http.threads,
        settings.dbConnections);
    // The port is asked from the instance, because settings.port may be 0 for any free one. The
    // file is written only once construction has succeeded.
    if (!settings.portFile.empty()) writePortFile(settings.portFile, instance->port());

    std::atomic<bool> done{false};
    std::thread waiter([&] {
        while (!done.load()) {
            // Waits 200 ms at a time, so that the thread also notices done when serve() returns
            // without a signal; on a timeout sigtimedwait gives -1 and the loop goes round.
            timespec wait{0, 200'000'000};
            const int sig = sigtimedwait(&signals, nullptr, &wait);
            if (sig > 0) {
                spdlog::info("signal {}: finishing the requests in flight", sig);
                // Repeated until serve() returns: a stop that lands before the listener runs
                // would otherwise be lost.
                while (!done.load()) {
                    instance->requestStop();
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                return;
            }
        }
    });
    instance->serve();
    // Ends whichever of the waiter's loops is running, so it has to come before the join, which
    // could otherwise wait forever. After the join, the waiter can no longer call requestStop()
    // while stop() runs.
    done.store(true);
    waiter.join();
    instance->stop();
    spdlog::info("zoomaloo-server stopped");
    // Info lines do not trigger a flush by themselves, as flush_on is set to warn, so the last
    // ones are pushed out here.
    spdlog::default_logger()->flush();
    return 0;
}

// Admin commands run against the store directly, without the HTTP front.
template <class Fn>
int withStore(const Settings& settings, Fn fn) {
    // Opening, fn and close share one try block, so an exception from any of them ends as a line
    // on stderr and exit code 1. ApiError has its own handler so that its code is printed as well.
    try {
        auto db = storage::openDatabase({settings.database, 2});
        SystemClock clock;
        domain::Context ctx{*db, clock, settings.domain, nullptr, nullptr};
        fn(ctx);
        db->close();
        return 0;
    } catch (const ApiError& e) {
        std::cerr << "error: " << protocol::toString(e.code()) << ": " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    CLI::App app{"zoomaloo-server: the Zoomaloo game backend"};
    // Lets options of the main program follow a subcommand, as in "admin list-reports --database
    // x". Subcommands copy this setting when they are created, so it must be set before them.
    app.fallthrough();
    // A flag given twice (a script default, then an override) keeps the last value.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    Settings s;
    std::string adminKeyFile;
    int sessionTtlMinutes = 24 * 60;

    // envname gives a fallback: the variable is read only when the flag is absent from the command
    // line.
    app.add_option("--address", s.address, "address to listen on")
        ->envname("ZOOMALOO_ADDRESS")
        ->capture_default_str();
    app.add_option("--port", s.port, "port to listen on (0: any free port)")
        ->envname("ZOOMALOO_PORT")
        ->capture_default_str();
    app.add_option("--database", s.database, "SQLite file, or a PostgreSQL URL / connection string")
        ->envname("ZOOMALOO_DATABASE")
        ->capture_default_str();
    // The option is kept, here and for --threads, because count() later tells whether a flag or
    // variable set it; the value alone could not tell a chosen number from the default.
    auto* dbConnectionsOption =
        app.add_option("--db-connections", s.dbConnections,
                       "store connections: SQLite readers (default: as many as the worker "
                       "threads, at most 4 a core) or the PostgreSQL pool (default: 8)")
            ->envname("ZOOMALOO_DB_CONNECTIONS");
    app.add_option("--title-id", s.domain.titleId, "the title id this server serves")
        ->envname("ZOOMALOO_TITLE_ID")
        ->capture_default_str();
    app.add_option("--admin-key-file", adminKeyFile,
                   "file holding the admin credential (or set ZOOMALOO_ADMIN_KEY)")
        ->envname("ZOOMALOO_ADMIN_KEY_FILE");
    app.add_option("--public-url", s.domain.publicUrl,
                   "base address clients reach this server at (for picture addresses)")
        ->envname("ZOOMALOO_PUBLIC_URL");
    app.add_option("--session-ttl-minutes", sessionTtlMinutes, "session ticket lifetime")
        ->envname("ZOOMALOO_SESSION_TTL_MINUTES")
        ->check(CLI::Range(1, 60 * 24 * 30))
        ->capture_default_str();
    // -2 lies outside the documented values, of which -1 already means off, and stands for not
    // given. Values below -1 leave the default in s.domain in place after parsing;
    // --session-cache-ms works the same way.
    std::int64_t boardCacheMs = -2;
    app.add_option("--board-cache-ms", boardCacheMs,
                   "in-memory top of the boards: -1 off, 0 exact (one server), n>0 expires "
                   "after n ms; default: 2000 on SQLite, off on PostgreSQL")
        ->envname("ZOOMALOO_BOARD_CACHE_MS");
    std::int64_t sessionCacheMs = -2;
    app.add_option("--session-cache-ms", sessionCacheMs,
                   "keep checked sessions in memory up to n ms (-1 off); default: 2000 on "
                   "SQLite, off on PostgreSQL")
        ->envname("ZOOMALOO_SESSION_CACHE_MS");
    app.add_option("--rate-limit", s.http.rateLimitPerSecond,
                   "requests per second per client (0: no limit)")
        ->envname("ZOOMALOO_RATE_LIMIT")
        ->capture_default_str();
    app.add_option("--rate-burst", s.http.rateLimitBurst, "requests a client may burst")
        ->envname("ZOOMALOO_RATE_BURST")
        ->capture_default_str();
    app.add_flag("--trust-proxy", s.http.trustForwardedFor,
                 "rate-limit by X-Forwarded-For (only behind your own reverse proxy)")
        ->envname("ZOOMALOO_TRUST_PROXY");
    auto* threadsOption = app.add_option("--threads", s.http.threads,
                                         "worker threads that run requests (default: SQLite 4 "
                                         "a core, 8 to 64; PostgreSQL 32)")
                              ->envname("ZOOMALOO_THREADS");
    auto& conn = s.http.connections;
    app.add_option("--io-threads", conn.ioThreads, "threads that carry every connection's I/O")
        ->envname("ZOOMALOO_IO_THREADS")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    app.add_option("--max-connections", conn.maxConnections, "open connections in total")
        ->envname("ZOOMALOO_MAX_CONNECTIONS")
        ->check(CLI::Range(1, 1'000'000))
        ->capture_default_str();
    app.add_option("--max-connections-per-address", conn.maxConnectionsPerAddress,
                   "open connections per client address (0: no limit; off with --trust-proxy)")
        ->envname("ZOOMALOO_MAX_CONNECTIONS_PER_ADDRESS")
        ->check(CLI::Range(0, 1'000'000))
        ->capture_default_str();
    // The parser fills plain millisecond counts, which start at the settings' defaults and are
    // turned back into durations after parsing. Without that step the three flags would have no
    // effect.
    std::int64_t headerTimeoutMs = conn.headerTimeout.count();
    std::int64_t bodyTimeoutMs = conn.bodyTimeout.count();
    std::int64_t idleTimeoutMs = conn.idleTimeout.count();
    app.add_option("--header-timeout-ms", headerTimeoutMs,
                   "a request's first byte to the end of its headers")
        ->envname("ZOOMALOO_HEADER_TIMEOUT_MS")
        ->check(CLI::Range(std::int64_t{10}, std::int64_t{3'600'000}))
        ->capture_default_str();
    app.add_option("--body-timeout-ms", bodyTimeoutMs,
                   "the end of the headers to the end of the body")
        ->envname("ZOOMALOO_BODY_TIMEOUT_MS")
        ->check(CLI::Range(std::int64_t{10}, std::int64_t{3'600'000}))
        ->capture_default_str();
    app.add_option("--idle-timeout-ms", idleTimeoutMs,
                   "how long a keep-alive connection may wait for its next request")
        ->envname("ZOOMALOO_IDLE_TIMEOUT_MS")
        ->check(CLI::Range(std::int64_t{10}, std::int64_t{3'600'000}))
        ->capture_default_str();
    app.add_option("--tls-cert", s.http.tlsCertFile, "PEM certificate: serve HTTPS directly")
        ->envname("ZOOMALOO_TLS_CERT");
    app.add_option("--tls-key", s.http.tlsKeyFile, "PEM private key for --tls-cert")
        ->envname("ZOOMALOO_TLS_KEY");
    auto& q = s.domain.quotas;
    // Each row points straight at a field of s.domain.quotas, so s must stay where it is until
    // parsing is over. The table is const but the fields pointed to are not, which lets the loop
    // bind *value.
    const std::vector<std::tuple<const char*, const char*, std::int64_t*, const char*>> quotas{
        {"--quota-reports-per-day", "ZOOMALOO_QUOTA_REPORTS_PER_DAY", &q.reportsPerDay,
         "user reports an account may send a day"},
        {"--quota-report-bytes", "ZOOMALOO_QUOTA_REPORT_BYTES", &q.reportBytes,
         "bytes of fields and attachments in one report"},
        {"--quota-events-per-minute", "ZOOMALOO_QUOTA_EVENTS_PER_MINUTE", &q.eventsPerMinute,
         "analytics events an account may send a minute"},
        {"--quota-events-per-day", "ZOOMALOO_QUOTA_EVENTS_PER_DAY", &q.eventsPerDay,
         "analytics events an account may send a day"},
        {"--quota-user-data-bytes", "ZOOMALOO_QUOTA_USER_DATA_BYTES", &q.userDataBytes,
         "bytes of user data (keys and values) an account may keep"},
    };
    for (const auto& [flag, env, value, help] : quotas) {
        app.add_option(flag, *value, help)
            ->envname(env)
            ->check(CLI::Range(std::int64_t{0}, std::int64_t{1} << 40))
            ->capture_default_str();
    }
    // A list sets its own policy in place of TakeLast: "a,b" is split into two names, and a second
    // flag adds its names to them.
    app.add_option("--statistic-names", s.domain.statisticNames,
                   "the statistics clients may write (each is a leaderboard), comma-separated")
        ->envname("ZOOMALOO_STATISTIC_NAMES")
        ->delimiter(',')
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->capture_default_str();
    app.add_flag("--social-stand-in", s.domain.socialStandIn,
                 "serve the local social-network stand-in (/social/...; development and tests)")
        ->envname("ZOOMALOO_SOCIAL_STAND_IN");
    app.add_option("--log-level", s.logLevel, "trace, debug, info, warn, error")
        ->envname("ZOOMALOO_LOG_LEVEL")
        ->capture_default_str();
    app.add_option("--port-file", s.portFile, "write the bound port to this file");

    auto* serveCmd = app.add_subcommand("serve", "serve the backend (the default)");
    auto* adminCmd = app.add_subcommand("admin", "operator commands on the store");
    // Exactly one operator command has to follow, so a bare "admin" is a parse error instead of
    // falling through to serve() below.
    adminCmd->require_subcommand(1);

    std::string titleFile, titleKey;
    auto* setTitle = adminCmd->add_subcommand("set-title-data", "upload title data from a file");
    setTitle->add_option("--file", titleFile, "the file")->required();
    setTitle->add_option("--key", titleKey,
                         "store the whole file under this key (e.g. mission_data); without it "
                         "the file is a JSON object of keys");

    std::int64_t sinceMs = 0;
    int limit = 100;
    bool json = false;
    std::string attachmentDir;
    auto* listReportsCmd = adminCmd->add_subcommand("list-reports", "list user reports");
    listReportsCmd->add_option("--since-ms", sinceMs, "only reports from this Unix time on");
    listReportsCmd->add_option("--limit", limit, "at most this many")->check(CLI::Range(1, 1000));
    listReportsCmd->add_flag("--json", json, "one JSON object per line");
    listReportsCmd->add_option("--save-attachments", attachmentDir,
                               "write the screenshots into this folder");

    // Separate from the variables of list-reports, since both commands are set up on every run and
    // the defaults differ: 1000 events against 100 reports.
    std::string eventsAccount;
    std::int64_t eventsSinceMs = 0;
    int eventsLimit = 1000;
    bool eventsJson = false;
    auto* listEventsCmd = adminCmd->add_subcommand("list-events", "list analytics events");
    listEventsCmd->add_option("--account-id", eventsAccount, "only this account's events");
    listEventsCmd->add_option("--since-ms", eventsSinceMs, "only events from this Unix time on");
    listEventsCmd->add_option("--limit", eventsLimit, "at most this many")
        ->check(CLI::Range(1, 100000));
    listEventsCmd->add_flag("--json", eventsJson, "one JSON object per line");

    std::string accountId;
    auto* deleteCmd = adminCmd->add_subcommand("delete-account", "delete an account for good");
    deleteCmd->add_option("--account-id", accountId, "the account")->required();

    std::string userName;
    auto* createUserCmd =
        adminCmd->add_subcommand("create-social-user", "create a social stand-in test user");
    createUserCmd->add_option("--name", userName, "the user's name")->required();
    std::string userPassword;
    createUserCmd
        ->add_option("--password", userPassword,
                     "the password the user signs in with on the consent page (8-128 bytes)")
        ->required();

    std::string userA, userB;
    auto* friendCmd =
        adminCmd->add_subcommand("add-social-friend", "make two social test users friends");
    friendCmd->add_option("--user", userA, "a user id")->required();
    friendCmd->add_option("--friend", userB, "the other user id")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help arrives here as well, since CLI11 reports it as a ParseError; exit() prints the
        // help or the message and returns 0 or an error code accordingly.
        return app.exit(e);
    }
    // Applies only to SQLite, and only to values that neither a flag nor a variable set. Threads
    // come first because they cap the reader count: with --threads 4 and a fit of 16 connections,
    // dbConnections becomes 4.
    if (!storage::isPostgresUrl(s.database)) {
        const storage::StoreConcurrency fit = storage::sqliteConcurrency(storage::usableCores());
        if (threadsOption->count() == 0) s.http.threads = fit.threads;
        // More readers than the cores can keep busy only slow each other down.
        if (dbConnectionsOption->count() == 0)
            s.dbConnections = std::min(s.http.threads, fit.connections);
    }
    // The cast comes before the multiplication: the default 1440 minutes is 86,400,000 ms, but the
    // maximum of 43,200 minutes is 2,592,000,000 ms, more than a 32-bit int holds.
    s.domain.sessionTtlMs = static_cast<std::int64_t>(sessionTtlMinutes) * 60 * 1000;
    conn.headerTimeout = std::chrono::milliseconds(headerTimeoutMs);
    conn.bodyTimeout = std::chrono::milliseconds(bodyTimeoutMs);
    conn.idleTimeout = std::chrono::milliseconds(idleTimeoutMs);
    // No flag sets the write timeout. It follows --body-timeout-ms upwards and keeps its own
    // default when that is shorter.
    conn.writeTimeout = std::max(conn.writeTimeout, conn.bodyTimeout);
    if (boardCacheMs >= -1) s.domain.boardCacheMs = boardCacheMs;
    if (sessionCacheMs >= -1) s.domain.sessionCacheMs = sessionCacheMs;
    // The file wins over ZOOMALOO_ADMIN_KEY, which is read when no file is named or the file turns
    // out empty.
    s.http.adminKey = adminKeyFile.empty() ? "" : readSecretFile(adminKeyFile);
    if (s.http.adminKey.empty()) {
        if (const char* key = std::getenv("ZOOMALOO_ADMIN_KEY")) s.http.adminKey = key;
    }
    // An empty credential is allowed and logged as admin=off by serve(). One of 15 characters ends
    // with exit code 2, for the admin commands too, as this runs before they are chosen.
    if (!s.http.adminKey.empty() && s.http.adminKey.size() < 16) {
        std::cerr << "error: the admin credential must have at least 16 characters\n";
        return 2;
    }
    setUpLogging(s.logLevel);

    // A subcommand converts to true when the command line named it. Because admin requires one,
    // one of the branches below returns.
    if (*adminCmd) {
        if (*setTitle) {
            return withStore(s, [&](domain::Context& ctx) {
                int n = admin::setTitleDataFromFile(ctx, titleFile, titleKey);
                std::cout << "stored " << n << " title data key(s)\n";
            });
        }
        if (*listReportsCmd) {
            return withStore(s, [&](domain::Context& ctx) {
                admin::listReports(ctx, std::cout, sinceMs, limit, json, attachmentDir);
            });
        }
        if (*listEventsCmd) {
            return withStore(s, [&](domain::Context& ctx) {
                admin::listEvents(ctx, std::cout, eventsAccount, eventsSinceMs, eventsLimit,
                                  eventsJson);
            });
        }
        if (*deleteCmd) {
            return withStore(s, [&](domain::Context& ctx) {
                domain::deleteAccount(ctx, accountId);
                std::cout << "deleted account " << accountId << "\n";
            });
        }
        if (*createUserCmd) {
            return withStore(s, [&](domain::Context& ctx) {
                auto u = domain::social::createTestUser(ctx, {userName, userPassword});
                // The id comes first, before a tab, for use as --user or --friend of
                // add-social-friend.
                std::cout << u.id << "\t" << u.name << "\n";
            });
        }
        if (*friendCmd) {
            return withStore(s, [&](domain::Context& ctx) {
                domain::social::addFriend(ctx, {userA, userB});
                std::cout << "friends: " << userA << " " << userB << "\n";
            });
        }
    }
    (void)serveCmd;
    // Reached with "serve" and with no subcommand at all. s is moved from here, so nothing may use
    // it, conn or q afterwards.
    return serve(std::move(s));
}

}  // namespace server::runtime
