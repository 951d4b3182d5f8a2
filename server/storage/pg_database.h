#pragma once

#include <memory>
#include <string>

#include "server/storage/database.h"

namespace server::storage {

// PostgreSQL through libpq: a pool of connections, each request in its own transaction
// (READ COMMITTED), writes retried on serialization failures and deadlocks. Every bit of state
// lives in the database, so several servers can share it behind a load balancer.
[[nodiscard]] std::unique_ptr<Database> openPostgres(const std::string& conninfo, int poolSize);

// "?" placeholders to "$1", "$2", ... (outside quoted literals and identifiers).
[[nodiscard]] std::string toDollarPlaceholders(std::string_view sql);

}  // namespace server::storage
