/*
 * Issues, checks and ends login sessions. The plain ticket leaves only in createSession's result;
 * the store and the optional cache both know it by its SHA-256 hash. authenticate tries the cache
 * first, then the store, and caches what it finds there.
 */
#include "server/domain/sessions.h"

#include "server/core/api_error.h"
#include "server/core/crypto.h"
#include "server/domain/session_cache.h"

namespace server::domain {

using protocol::ErrorCode;
using storage::Connection;

IssuedTicket createSession(Context& ctx, Connection& c, const std::string& accountId,
                           protocol::IdentityKind loginKind, const std::string& loginId) {
    const std::int64_t now = ctx.clock.nowMs();
    IssuedTicket issued{newSecretToken(), now + ctx.config.sessionTtlMs};
    // Old sessions of the account are swept here rather than by a timer.
    c.execute("DELETE FROM sessions WHERE account_id = ? AND expires_at <= ?", {accountId, now});
    c.execute(
        "INSERT INTO sessions (ticket_hash, account_id, login_kind, login_id, created_at, "
        "expires_at) VALUES (?, ?, ?, ?, ?, ?)",
        {sha256Hex(issued.ticket), accountId, std::string(protocol::toString(loginKind)), loginId,
         now, issued.expiresAtMs});
    return issued;
}

Session authenticate(Context& ctx, const std::string& ticket) {
    // The length cap comes before hashing, so an oversized ticket costs neither a hash nor a
    // lookup.
    if (ticket.empty() || ticket.size() > 256) {
        throw ApiError(ErrorCode::Unauthorized, "a session ticket is required");
    }
    const std::string hash = sha256Hex(ticket);
    const std::int64_t now = ctx.clock.nowMs();
    if (ctx.sessions) {
        if (auto cached = ctx.sessions->get(hash, now)) {
            // A cache entry's age runs from when it was cached, so it can outlive its session: one
            // cached ten seconds before expiry may still be found afterwards.
            if (now >= cached->expiresAtMs) {
                throw ApiError(ErrorCode::SessionExpired, "the session has expired; log in again");
            }
            return *cached;
        }
    }
    storage::Row row;
    const bool found = ctx.db.readOne([&](Connection& c) {
        return c.queryOne(
            "SELECT account_id, login_kind, login_id, expires_at FROM sessions "
            "WHERE ticket_hash = ?",
            {hash}, row);
    });
    if (!found) throw ApiError(ErrorCode::Unauthorized, "the session ticket is not valid");
    Session s;
    s.accountId = row.text(0);
    // A stored kind that this build can't parse is read as Device rather than failing the request.
    s.loginKind =
        protocol::identityKindFromString(row.text(1)).value_or(protocol::IdentityKind::Device);
    s.loginId = row.text(2);
    s.expiresAtMs = row.integer(3);
    s.ticketHash = hash;
    if (now >= s.expiresAtMs) {
        throw ApiError(ErrorCode::SessionExpired, "the session has expired; log in again");
    }
    // Reached only by a live session; unknown and expired tickets throw above and are never
    // cached.
    if (ctx.sessions) ctx.sessions->put(s, now);
    return s;
}

void endSession(Context& ctx, const Session& session) {
    ctx.db.write([&](Connection& c) {
        c.execute("DELETE FROM sessions WHERE ticket_hash = ?", {session.ticketHash});
    });
    // The row goes first. Erasing the cache entry first would let a request in between read the
    // row and cache it again.
    if (ctx.sessions) ctx.sessions->erase(session.ticketHash);
}

}  // namespace server::domain
