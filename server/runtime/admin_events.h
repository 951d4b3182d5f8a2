#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "server/domain/context.h"

namespace server::runtime::admin {

// Prints the analytics events, oldest first: of one account when `accountId` is set, from
// `sinceMs` on, at most `limit`; each with its account's sign-up method. One JSON object a line
// with `json`, else tab-separated columns (time, account, name, parameter, value, sign-up).
void listEvents(domain::Context& ctx, std::ostream& out, const std::string& accountId,
                std::int64_t sinceMs, int limit, bool json);

}  // namespace server::runtime::admin
