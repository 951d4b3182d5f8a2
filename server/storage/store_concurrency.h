#pragma once

#include <string>

namespace server::storage {

// The request threads and store connections a server gets when not told.
struct StoreConcurrency {
    int threads;
    int connections;
};

// SQLite: a reader per worker thread, so a request that has a worker never waits for a reader
// (requests wait in the workers' queue instead, in arrival order), and 4 threads a core:
// on 2 cores more concurrent reads only stretch each other's time (the board reads' p99 doubled
// from 8 to 16 threads), fewer leave the group commit too few writes to batch. 8 at least, for
// the writes that wait on the disk; 64 at most.
[[nodiscard]] StoreConcurrency sqliteConcurrency(int cores);

// The cores this process may run on (its affinity mask, so `taskset` and container CPU sets
// count), at least 1.
[[nodiscard]] int usableCores();

// True for a PostgreSQL URL or libpq connection string, false for a SQLite path.
[[nodiscard]] bool isPostgresUrl(const std::string& url);

}  // namespace server::storage
