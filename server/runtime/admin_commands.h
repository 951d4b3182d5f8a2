#pragma once

#include <iosfwd>
#include <string>

#include "server/domain/context.h"

// Operator commands. They work on the database directly (the same --database as the server,
// which may be running), so only someone with access to the server's machine and store can
// use them; no game client can reach them.

namespace server::runtime::admin {

// Uploads title data. With `key`, the whole file is the value of that key (e.g. mission_data).
// Without, the file is a JSON object; string members are stored as they are, other members as
// their JSON text. Returns the number of keys written. Throws std::runtime_error on a bad file.
int setTitleDataFromFile(domain::Context& ctx, const std::string& path, const std::string& key);

// Prints the reports, newest first (JSON lines when `json`); with `attachmentDir` the
// attachments are written there as <reportId>-<n>.jpg.
void listReports(domain::Context& ctx, std::ostream& out, std::int64_t sinceMs, int limit,
                 bool json, const std::string& attachmentDir);

}  // namespace server::runtime::admin
