/*
 * Hands each caller a connection string to a new schema of one PostgreSQL cluster. The first call
 * finds or starts the cluster and keeps the outcome, good or bad, in a process-wide Cluster; later
 * calls reuse it, so a failed start is not tried again. A mutex covers this work, and the Cluster
 * destructor stops a cluster that this process started.
 */
#include "tests/server/support/postgres.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <libpq-fe.h>

namespace server::testing {
namespace {

struct Cluster {
    bool tried = false;
    bool ownsCluster = false;
    std::string dir;
    std::string base;  // conninfo without schema
    std::string whyNot;

    ~Cluster() {
        if (ownsCluster) {
            std::string cmd = std::string("bash '") + ZOO_PG_SCRIPTS + "/stop.sh' '" + dir + "'";
            [[maybe_unused]] int rc = std::system(cmd.c_str());
        }
    }
};

Cluster& cluster() {
    static Cluster c;
    return c;
}

std::mutex& clusterMutex() {
    static std::mutex m;
    return m;
}

// Gives an empty string when the file is missing or empty, which prepare() takes as a cluster that
// is not running.
std::string readPort(const std::string& dir) {
    std::ifstream in(dir + "/port");
    std::string port;
    in >> port;
    return port;
}

void prepare(Cluster& c) {
    c.tried = true;
    if (const char* shared = std::getenv("ZOOMALOO_TEST_PG_DIR")) {
        c.dir = shared;
        if (readPort(c.dir).empty()) {
            c.whyNot = "PostgreSQL could not be started by the test fixture (see " + c.dir +
                       "/server.log or initdb.log); PostgreSQL variants skipped";
            return;
        }
    } else {
        c.dir = (std::filesystem::temp_directory_path() / ("zoo-pg-" + std::to_string(::getpid())))
                    .string();
        std::string cmd =
            std::string("bash '") + ZOO_PG_SCRIPTS + "/start.sh' '" + c.dir + "' >/dev/null 2>&1";
        // Set before the start is tried, so the destructor runs stop.sh after a failed start too.
        c.ownsCluster = true;
        if (std::system(cmd.c_str()) != 0 || readPort(c.dir).empty()) {
            c.whyNot =
                "PostgreSQL could not be started (scripts/postgres/start.sh failed); "
                "PostgreSQL variants skipped";
            return;
        }
    }
    c.base = "host=" + c.dir + " port=" + readPort(c.dir) + " dbname=postgres user=postgres";
}

}  // namespace

std::optional<std::string> freshPostgresSchema(std::string& whyNot) {
    static std::atomic<int> counter{0};
    std::lock_guard lock(clusterMutex());
    Cluster& c = cluster();
    if (!c.tried) prepare(c);
    if (c.base.empty()) {
        whyNot = c.whyNot;
        return std::nullopt;
    }
    // The process id keeps test programs that share a cluster apart, the counter the calls within
    // one: process 4242 gets t_4242_0, then t_4242_1.
    const std::string schema =
        "t_" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
    PGconn* conn = PQconnectdb(c.base.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        whyNot = std::string("cannot connect to the test PostgreSQL: ") + PQerrorMessage(conn);
        PQfinish(conn);
        return std::nullopt;
    }
    PGresult* res = PQexec(conn, ("CREATE SCHEMA " + schema).c_str());
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    // The message belongs to the connection, so it is copied before PQfinish frees it.
    if (!ok) whyNot = std::string("cannot create a test schema: ") + PQerrorMessage(conn);
    PQclear(res);
    PQfinish(conn);
    if (!ok) return std::nullopt;
    // With search_path set, unqualified table names resolve in the new schema on connections
    // opened with this string.
    return c.base + " options='-c search_path=" + schema + "'";
}

}  // namespace server::testing
