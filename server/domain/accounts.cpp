/*
 * Maps external identities to accounts and manages what hangs on an account: linked identities,
 * one social link and, at the end, deletion of its rows. login starts from an identity and hands
 * out a session ticket; the link, unlink and info functions then take the Session made from such a
 * ticket and put its accountId into their SQL. A check and the write that depends on it share one
 * ctx.db.write callback, so an ApiError thrown inside leaves the callback before later statements
 * run. deleteAccount takes a bare account id instead of a session and drops cached data after its
 * write.
 */
#include "server/domain/accounts.h"

#include "server/core/api_error.h"
#include "server/core/crypto.h"
#include "server/core/text.h"
#include "server/domain/board_cache.h"
#include "server/domain/rank_counts.h"
#include "server/domain/session_cache.h"
#include "server/domain/sessions.h"

namespace server::domain {

using protocol::ErrorCode;
using protocol::IdentityKind;
using storage::Connection;
using storage::Row;

namespace {

constexpr std::size_t kIdentityMaxLength = 128;

// Runs before the database is touched. An empty id fails too, which is why unlinkIdentity, where
// empty has a meaning, calls this only for a non-empty one.
void checkIdentityId(const std::string& id) {
    if (!text::isPrintableToken(id, kIdentityMaxLength)) {
        throw ApiError(ErrorCode::InvalidRequest,
                       "identityId must be 1 to 128 printable ASCII characters without spaces");
    }
}

// This text is the stored value of identities.kind and part of the lookup key. If the spelling of
// a kind changed, existing rows would no longer be found.
std::string kindText(IdentityKind k) {
    return protocol::toString(k);
}

}  // namespace

void requireOwnAccount(const Session& session, const std::string& requestedAccountId) {
    if (!requestedAccountId.empty() && requestedAccountId != session.accountId) {
        throw ApiError(ErrorCode::Forbidden, "a session may only use its own account");
    }
}

protocol::LoginResponse login(Context& ctx, const protocol::LoginRequest& req) {
    // Past this point the request's title equals the configured one, so the SQL below can use the
    // configured value throughout.
    if (req.titleId != ctx.config.titleId) {
        throw ApiError(ErrorCode::TitleMismatch, "this server does not serve that title id");
    }
    checkIdentityId(req.identityId);
    const std::string& title = ctx.config.titleId;
    // Held in a lambda because it may run twice. The response, the row and a new account id are
    // made inside, so nothing from a failed first run leaks into the second.
    auto attempt = [&] {
        return ctx.db.write([&](Connection& c) {
            protocol::LoginResponse res;
            Row row;
            // Title, kind and external id together name an identity: the same id text under
            // another kind is a different identity and may belong to another account.
            if (c.queryOne("SELECT account_id FROM identities WHERE title_id = ? AND kind = ? "
                           "AND external_id = ?",
                           {title, kindText(req.identityKind), req.identityId}, row)) {
                res.accountId = row.text(0);
            } else if (!req.createAccount) {
                throw ApiError(ErrorCode::AccountNotFound,
                               "no account has this identity; log in with createAccount");
            } else {
                // One timestamp serves both inserts, so created_at equals linked_at for the first
                // identity. If the identity insert hits a constraint, the exception leaves before
                // a session is created, and the second run finds the existing row and logs in to
                // its account.
                const std::int64_t now = ctx.clock.nowMs();
                res.accountId = newHexId(8);
                c.execute("INSERT INTO accounts (id, title_id, created_at) VALUES (?, ?, ?)",
                          {res.accountId, title, now});
                c.execute(
                    "INSERT INTO identities (title_id, kind, external_id, account_id, "
                    "linked_at) VALUES (?, ?, ?, ?, ?)",
                    {title, kindText(req.identityKind), req.identityId, res.accountId, now});
                res.newlyCreated = true;
            }
            // Uses the same connection as the inserts, so a new account and its first session
            // belong to one write. The kind and id given here let unlinkIdentity later tell which
            // identity the session logged in with.
            IssuedTicket t = createSession(ctx, c, res.accountId, req.identityKind, req.identityId);
            res.sessionTicket = t.ticket;
            res.ticketExpiresAtMs = t.expiresAtMs;
            return res;
        });
    };
    try {
        return attempt();
    } catch (const storage::ConstraintError&) {
        // Another server created the same identity at the same moment: it exists now.
        return attempt();
    }
}

// Four outcomes: an unknown identity is inserted, one already on this account is left alone, one
// on another account is refused, or moved when forceLink is set.
void linkIdentity(Context& ctx, const Session& s, const protocol::LinkIdentityRequest& req) {
    checkIdentityId(req.identityId);
    const std::string& title = ctx.config.titleId;
    ctx.db.write([&](Connection& c) {
        Row row;
        if (c.queryOne("SELECT account_id FROM identities WHERE title_id = ? AND kind = ? AND "
                       "external_id = ?",
                       {title, kindText(req.identityKind), req.identityId}, row)) {
            // Repeating a link succeeds without a write, so the original linked_at stays.
            if (row.text(0) == s.accountId) return;
            if (!req.forceLink) {
                throw ApiError(ErrorCode::IdentityLinkedElsewhere,
                               "the identity is linked to another account; use forceLink");
            }
            // The row is moved, not copied, so an identity keeps pointing to a single account. The
            // former account loses this way of logging in but its other rows are not touched here.
            c.execute(
                "UPDATE identities SET account_id = ?, linked_at = ? WHERE title_id = ? AND "
                "kind = ? AND external_id = ?",
                {s.accountId, ctx.clock.nowMs(), title, kindText(req.identityKind),
                 req.identityId});
            return;
        }
        c.execute(
            "INSERT INTO identities (title_id, kind, external_id, account_id, linked_at) "
            "VALUES (?, ?, ?, ?, ?)",
            {title, kindText(req.identityKind), req.identityId, s.accountId, ctx.clock.nowMs()});
    });
}

// Picks the identity in order: the id given, else the one the session logged in with when the kind
// matches, else the only one of that kind. For a session logged in by Device "d1" with "d1" and
// "d2" linked, an empty id and kind Device removes "d1". An empty id with kind Custom removes a
// single Custom identity, but two of them give InvalidRequest.
void unlinkIdentity(Context& ctx, const Session& s, const protocol::UnlinkIdentityRequest& req) {
    if (!req.identityId.empty()) checkIdentityId(req.identityId);
    const std::string& title = ctx.config.titleId;
    const std::string kind = kindText(req.identityKind);
    ctx.db.write([&](Connection& c) {
        std::string id = req.identityId;
        if (id.empty() && req.identityKind == s.loginKind) id = s.loginId;
        if (id.empty()) {
            storage::Rows rows = c.query(
                "SELECT external_id FROM identities WHERE account_id = ? AND kind = ? "
                "ORDER BY external_id",
                {s.accountId, kind});
            if (rows.size() > 1) {
                throw ApiError(ErrorCode::InvalidRequest,
                               "several identities of that kind are linked; give identityId");
            }
            if (!rows.empty()) id = rows.front().text(0);
        }
        // With no id found the DELETE is skipped and counts as 0 rows. The account_id condition
        // makes an identity of another account count as 0 too, so the caller gets NotLinked and
        // cannot remove it.
        const std::int64_t removed =
            id.empty() ? 0
                       : c.execute(
                             "DELETE FROM identities WHERE title_id = ? AND kind = ? AND "
                             "external_id = ? AND account_id = ?",
                             {title, kind, id, s.accountId});
        if (removed == 0) {
            throw ApiError(ErrorCode::NotLinked, std::string("no ") +
                                                     protocol::toString(req.identityKind) +
                                                     " identity is linked to this account");
        }
    });
}

protocol::AccountInfoResponse accountInfo(Context& ctx, const Session& s) {
    return ctx.db.read([&](Connection& c) {
        protocol::AccountInfoResponse info;
        Row row;
        // A session can outlive its account row, so a missing row is reported as a session problem
        // rather than as NotFound.
        if (!c.queryOne("SELECT id, title_id, created_at, display_name, avatar_url FROM "
                        "accounts WHERE id = ?",
                        {s.accountId}, row)) {
            throw ApiError(ErrorCode::Unauthorized, "the account no longer exists");
        }
        info.accountId = row.text(0);
        info.titleId = row.text(1);
        info.createdAtMs = row.integer(2);
        info.displayName = row.text(3);
        info.avatarUrl = row.text(4);
        for (const Row& r : c.query("SELECT kind, external_id FROM identities WHERE account_id "
                                    "= ? ORDER BY kind, external_id",
                                    {s.accountId})) {
            protocol::LinkedIdentity li;
            // A stored kind that the protocol does not recognise is listed as Custom instead of
            // failing the whole answer.
            li.kind = protocol::identityKindFromString(r.text(0)).value_or(IdentityKind::Custom);
            li.id = r.text(1);
            info.identities.push_back(std::move(li));
        }
        Row social;
        // The LEFT JOIN keeps a link whose user has no row in social_users; its name is then
        // empty. Without a link, info.social is not set.
        if (c.queryOne("SELECT l.social_user_id, COALESCE(u.name, '') FROM social_links l LEFT "
                       "JOIN social_users u ON u.id = l.social_user_id WHERE l.account_id = ?",
                       {s.accountId}, social)) {
            info.social = protocol::SocialInfo{social.text(0), social.text(1)};
        }
        return info;
    });
}

protocol::LinkSocialResponse linkSocial(Context& ctx, const Session& s,
                                        const protocol::LinkSocialRequest& req,
                                        SocialVerifier& verifier) {
    if (req.accessToken.empty() || req.accessToken.size() > 256) {
        throw ApiError(ErrorCode::InvalidSocialToken, "the social access token is not valid");
    }
    // Verified before the write starts, so the verifier is not called while the write is open, and
    // a second attempt reuses the same user.
    std::optional<protocol::SocialInfo> user = verifier.verify(req.accessToken);
    if (!user) {
        throw ApiError(ErrorCode::InvalidSocialToken,
                       "the social network did not accept the access token");
    }
    const std::string& title = ctx.config.titleId;
    auto attempt = [&] {
        ctx.db.write([&](Connection& c) {
            Row row;
            // The row is read only when the query found one, since && stops early. A link that
            // already belongs to this account passes through and is written again below with a new
            // linked_at.
            if (c.queryOne("SELECT account_id FROM social_links WHERE title_id = ? AND "
                           "social_user_id = ?",
                           {title, user->userId}, row) &&
                row.text(0) != s.accountId) {
                if (!req.forceLink) {
                    throw ApiError(ErrorCode::SocialLinkedElsewhere,
                                   "the social account is linked to another account; use "
                                   "forceLink");
                }
                // Both deletes must come before the insert: this one frees the social user, the
                // next one frees the account. If A has u1 and B has u2, and A links u2 with
                // forceLink, both rows go and A–u2 is inserted; B then has no link and u1 is free.
                c.execute("DELETE FROM social_links WHERE account_id = ?", {row.text(0)});
            }
            c.execute("DELETE FROM social_links WHERE account_id = ?", {s.accountId});
            c.execute(
                "INSERT INTO social_links (account_id, title_id, social_user_id, linked_at) "
                "VALUES (?, ?, ?, ?)",
                {s.accountId, title, user->userId, ctx.clock.nowMs()});
        });
    };
    // A second constraint error is not caught and reaches the caller. On the second run the other
    // account's row is normally visible, so without forceLink the answer becomes
    // SocialLinkedElsewhere.
    try {
        attempt();
    } catch (const storage::ConstraintError&) {
        attempt();  // a concurrent link of the same social user; decide again
    }
    return {user->userId, user->name};
}

void unlinkSocial(Context& ctx, const Session& s) {
    ctx.db.write([&](Connection& c) {
        if (c.execute("DELETE FROM social_links WHERE account_id = ?", {s.accountId}) == 0) {
            throw ApiError(ErrorCode::NotLinked, "no social account is linked to this account");
        }
    });
}

void deleteAccount(Context& ctx, const std::string& accountId) {
    ctx.db.write([&](Connection& c) {
        // Doubles as the existence check: 0 deleted rows means an unknown id, and nothing else is
        // changed.
        if (c.execute("DELETE FROM accounts WHERE id = ?", {accountId}) == 0) {
            throw ApiError(ErrorCode::NotFound, "no account has that id");
        }
        // Must run before the statistics rows are deleted below, because their values are needed
        // here. Each is passed as the old value with nullopt as the new one, as the account no
        // longer has a score.
        for (const Row& r :
             c.query("SELECT title_id, name, value FROM statistics WHERE account_id = ?",
                     {accountId})) {
            ranks::move(c, r.text(0), r.text(1), r.integer(2), std::nullopt);
        }
        // Reports and analytics events are kept but lose their account id; rows in the other
        // tables are removed. A new table with an account_id column needs an entry here.
        for (const char* sql : {
                 "DELETE FROM identities WHERE account_id = ?",
                 "DELETE FROM sessions WHERE account_id = ?",
                 "DELETE FROM social_links WHERE account_id = ?",
                 "DELETE FROM user_data WHERE account_id = ?",
                 "DELETE FROM statistics WHERE account_id = ?",
                 "DELETE FROM quota_usage WHERE account_id = ?",
                 "UPDATE reports SET account_id = '' WHERE account_id = ?",
                 "UPDATE analytics_events SET account_id = '' WHERE account_id = ?",
                 "DELETE FROM analytics_user_properties WHERE account_id = ?",
             }) {
            c.execute(sql, {accountId});
        }
    });
    // Done after the write: cleared earlier, a cache could be filled again with rows that are
    // about to go. Either pointer may be null when that cache is off.
    if (ctx.boards) ctx.boards->clear();
    if (ctx.sessions) ctx.sessions->eraseAccount(accountId);
}

}  // namespace server::domain
