#pragma once

#include <optional>
#include <string>

namespace server::testing {

// A connection string to a fresh, empty schema of the test PostgreSQL cluster, or nullopt with
// `whyNot` set when no cluster can be had. The cluster is the one named by
// ZOOMALOO_TEST_PG_DIR (started by the ctest fixture) or else a private one started on first
// use and stopped when the test program ends.
[[nodiscard]] std::optional<std::string> freshPostgresSchema(std::string& whyNot);

}  // namespace server::testing
