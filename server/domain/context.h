#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/account.h"
#include "protocol/title.h"
#include "server/core/clock.h"
#include "server/domain/quotas.h"
#include "server/storage/database.h"

namespace server::domain {

struct DomainConfig {
    std::string titleId = protocol::kTitleId;
    std::int64_t sessionTtlMs = 24LL * 3600 * 1000;
    std::int64_t socialTokenTtlMs = 60LL * 24 * 3600 * 1000;
    Quotas quotas;
    // The statistics clients may write (each is a leaderboard); others are refused.
    std::vector<std::string> statisticNames{"TotalFans"};
    // The local social-network stand-in is served (and its tokens accepted) only when set.
    bool socialStandIn = false;
    // Absolute base of the addresses the server hands out (social pictures), e.g.
    // "http://127.0.0.1:8080". Empty: addresses are relative ("/social/<id>/picture").
    std::string publicUrl;
    // The in-memory top of the global boards (domain/board_cache.h): nullopt picks for the
    // store (2000 for SQLite, off for PostgreSQL); -1 off; 0 on without expiry; n > 0 on, with
    // entries expiring after n ms (several servers on one PostgreSQL).
    std::optional<std::int64_t> boardCacheMs;
    // Checked sessions kept in memory (domain/session_cache.h): nullopt picks for the store
    // (2000 for SQLite, off for PostgreSQL, where another server's logout must count at once);
    // -1 off; n > 0 entries kept n ms at most.
    std::optional<std::int64_t> sessionCacheMs;
};

class BoardCache;
class SessionCache;

// What every operation needs: the store, the clock and the settings. Owned by the caller.
struct Context {
    storage::Database& db;
    const Clock& clock;
    DomainConfig config;
    std::shared_ptr<BoardCache> boards;      // may be null (no cache)
    std::shared_ptr<SessionCache> sessions;  // may be null (no cache)
};

// A checked session: every operation acts on accountId and nothing else.
struct Session {
    std::string accountId;
    protocol::IdentityKind loginKind = protocol::IdentityKind::Device;
    std::string loginId;
    std::int64_t expiresAtMs = 0;
    std::string ticketHash;  // identifies the session itself (for logout)
};

}  // namespace server::domain
