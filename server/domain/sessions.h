#pragma once

#include <string>

#include "server/domain/context.h"

namespace server::domain {

struct IssuedTicket {
    std::string ticket;  // handed to the client once; only its hash is stored
    std::int64_t expiresAtMs = 0;
};

// Creates a session for the account inside the caller's write transaction.
[[nodiscard]] IssuedTicket createSession(Context& ctx, storage::Connection& c,
                                         const std::string& accountId,
                                         protocol::IdentityKind loginKind,
                                         const std::string& loginId);

// The session of a ticket. Throws ApiError unauthorized (unknown) or session_expired.
[[nodiscard]] Session authenticate(Context& ctx, const std::string& ticket);

// Ends the session (no error when it is already gone).
void endSession(Context& ctx, const Session& session);

}  // namespace server::domain
