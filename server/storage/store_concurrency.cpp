/*
 * Sizes the SQLite worker and connection pools from a core count and tells PostgreSQL addresses
 * from file paths.
 */
#include "server/storage/store_concurrency.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace server::storage {

StoreConcurrency sqliteConcurrency(int cores) {
    // Counts below 1 are taken as 1; 1 or 2 cores give 8, 4 give 16, 16 or more give 64.
    const int n = std::clamp(4 * std::max(cores, 1), 8, 64);
    return {n, n};
}

int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

bool isPostgresUrl(const std::string& url) {
    return url.starts_with("postgresql://") || url.starts_with("postgres://") ||
           url.find("dbname=") != std::string::npos || url.find("host=") != std::string::npos;
}

}  // namespace server::storage
