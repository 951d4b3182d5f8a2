#pragma once

#include <string>

#include "bench/server/player_keys.h"

namespace bench {

// Writes the synthetic population straight into a database whose schema zoomaloo-server already
// created (start the server once on the empty store first): accounts with a device identity, a
// display name and a "TotalFans" value, and the social users, links and friendships of the
// social players. Far faster than a million logins. Throws std::runtime_error with the store's
// message on any failure (for example when the server's schema changed).
void seedSqlite(const std::string& path, const std::string& titleId, const Population& population);
void seedPostgres(const std::string& connection, const std::string& titleId,
                  const Population& population);

}  // namespace bench
