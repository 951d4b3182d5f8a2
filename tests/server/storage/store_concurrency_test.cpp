// The threads and SQLite readers a server gets when not told, and which addresses are
// PostgreSQL's.
#include <gtest/gtest.h>

#include "server/storage/store_concurrency.h"

namespace server::storage {
namespace {

TEST(StoreConcurrency, SqliteGetsFourThreadsACoreAndAReaderEachWithinBounds) {
    const struct {
        int cores;
        int expected;
    } cases[] = {{0, 8}, {1, 8}, {2, 8}, {3, 12}, {4, 16}, {15, 60}, {16, 64}, {128, 64}};
    for (const auto& c : cases) {
        const StoreConcurrency fit = sqliteConcurrency(c.cores);
        EXPECT_EQ(fit.threads, c.expected) << c.cores << " cores";
        EXPECT_EQ(fit.connections, c.expected) << c.cores << " cores";
    }
}

TEST(StoreConcurrency, UsableCoresIsAtLeastOne) {
    // The real count depends on the machine, so only the lower bound can be checked.
    EXPECT_GE(usableCores(), 1);
}

TEST(StoreConcurrency, PostgresUrlsAndConnectionStringsAreToldFromSqlitePaths) {
    const struct {
        const char* url;
        bool postgres;
    } cases[] = {
        {"postgresql://zoo@db/zoo", true},
        {"postgres://db/zoo", true},
        {"host=127.0.0.1 port=5432 dbname=zoo", true},
        {"dbname=zoo", true},
        {"zoomaloo.db", false},
        {"sqlite:/var/lib/zoo/zoo.db", false},
        {"/tmp/postgresql.db", false},
    };
    // The /tmp/postgresql.db row fails if the word is accepted anywhere in the path.
    for (const auto& c : cases)
        EXPECT_EQ(isPostgresUrl(c.url), c.postgres) << c.url;
}

}  // namespace
}  // namespace server::storage
