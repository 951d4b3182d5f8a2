#pragma once

#include <memory>
#include <string>

#include "server/storage/database.h"

namespace server::storage {

// SQLite in WAL mode with synchronous=FULL: a commit is on disk when it returns. Readers use a
// pool of connections; all writes go through one writer thread that commits queued writes
// together (group commit), each in its own savepoint so that one failing write does not undo
// the others. The file is created when missing.
[[nodiscard]] std::unique_ptr<Database> openSqlite(const std::string& path, int readConnections);

}  // namespace server::storage
