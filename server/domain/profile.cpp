/*
 * Stores and reads what players set about themselves: display name, picture address and key-value
 * data. Request input is checked before the database is used; rules that depend on stored rows,
 * such as a free name or the data quota, are checked inside the write. Name and picture changes
 * clear the board cache after the write, since cached rows show them. backfillNameSkeletons works
 * on the whole database instead of one session and fills the look-alike column that
 * updateDisplayName compares against.
 */
#include "server/domain/profile.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "server/core/api_error.h"
#include "server/core/display_name.h"
#include "server/core/text.h"
#include "server/domain/board_cache.h"

namespace server::domain {

using protocol::ErrorCode;
using storage::Connection;
using storage::Row;

namespace {

// Serialises writers of one account on PostgreSQL (a row lock); a no-op change on SQLite, whose
// writes are serial anyway.
void lockAccount(Connection& c, const std::string& accountId) {
    c.execute("UPDATE accounts SET created_at = created_at WHERE id = ?", {accountId});
}

// Stops at the first bad key. An empty list passes, which getUserData relies on, as there it means
// all keys.
void checkKeys(const std::vector<std::string>& keys) {
    for (const auto& k : keys) {
        if (!text::isKey(k, protocol::kUserDataKeyMaxLength)) {
            throw ApiError(ErrorCode::InvalidRequest,
                           "keys must be 1 to 64 characters of letters, digits, '_', '.', '-'");
        }
    }
}

}  // namespace

// Two forms guard uniqueness within a title: the key catches names differing only in ASCII case,
// the skeleton those that look alike. The account's own row is left out of the search, so "Anna"
// can become "ANNA" although both have the same key.
protocol::UpdateDisplayNameResponse updateDisplayName(
    Context& ctx, const Session& s, const protocol::UpdateDisplayNameRequest& req) {
    const text::DisplayNameCheck check = text::checkDisplayName(text::trim(req.displayName));
    if (!check.ok) throw ApiError(ErrorCode::InvalidDisplayName, check.problem);
    const std::string& name = check.ok->name;
    const std::string& skeleton = check.ok->skeleton;
    const std::string key = text::nameKey(name);
    auto attempt = [&] {
        ctx.db.write([&](Connection& c) {
            Row row;
            // Taken when another account has the same name or one that looks the same.
            if (c.queryOne("SELECT id FROM accounts WHERE title_id = ? AND id <> ? AND "
                           "(display_name_key = ? OR display_name_skeleton = ?)",
                           {ctx.config.titleId, s.accountId, key, skeleton}, row)) {
                throw ApiError(ErrorCode::NameTaken, "the display name is taken");
            }
            c.execute(
                "UPDATE accounts SET display_name = ?, display_name_key = ?, "
                "display_name_skeleton = ? WHERE id = ?",
                {name, key, skeleton, s.accountId});
        });
    };
    try {
        attempt();
    } catch (const storage::ConstraintError&) {
        // Another account took it between our check and our write.
        throw ApiError(ErrorCode::NameTaken, "the display name is taken");
    }
    // After the write, so that a board read in between cannot put the former name back in the
    // cache.
    if (ctx.boards) ctx.boards->clear();
    return {name};
}

// Returns how many names got a skeleton. Accounts come oldest first, so among look-alikes the
// earliest keeps the claim. Skipped names stay NULL and are looked at again by the next call.
int backfillNameSkeletons(storage::Database& db) {
    const storage::Rows rows = db.read([](Connection& c) {
        return c.query(
            "SELECT id, display_name, title_id FROM accounts WHERE display_name IS NOT NULL AND "
            "display_name_skeleton IS NULL ORDER BY created_at, id");
    });
    if (rows.empty()) return 0;
    // Starts with the skeletons already stored and grows as names are accepted, so it catches
    // clashes with saved rows as well as within this run. The title is part of the pair: the same
    // skeleton in two titles is no clash.
    std::set<std::pair<std::string, std::string>> taken;  // (title, skeleton)
    for (const Row& r : db.read([](Connection& c) {
             return c.query(
                 "SELECT title_id, display_name_skeleton FROM accounts WHERE "
                 "display_name_skeleton IS NOT NULL");
         })) {
        taken.emplace(r.text(0), r.text(1));
    }
    std::vector<std::pair<std::string, std::string>> updates;  // (skeleton, account)
    int skipped = 0;
    for (const Row& r : rows) {
        const text::DisplayNameCheck check = text::checkDisplayName(r.text(1));
        // An invalid name stops at check.ok and claims nothing. Otherwise emplace reports false
        // when the pair is already taken, so of two equal skeletons in one title the first is
        // fresh and the second is skipped.
        const bool fresh = check.ok && taken.emplace(r.text(2), check.ok->skeleton).second;
        if (!fresh) {
            // Left as it is; a look-alike of an earlier name cannot be set again.
            if (++skipped <= 20) {
                spdlog::warn("display name of account {} {}; it keeps no skeleton", r.text(0),
                             check.ok ? "looks like an earlier one" : "is no longer valid");
            }
            continue;
        }
        updates.emplace_back(check.ok->skeleton, r.text(0));
    }
    // In batches of a few statements of many rows each: one write per name would cost a disk
    // sync each, one statement per name a round trip each on PostgreSQL.
    constexpr std::size_t kRowsPerStatement = 500;
    // 5000 rows per write. With 12000 updates, at takes 0, 5000 and 10000: two writes of ten
    // statements and a last one of four, covering 2000 rows.
    constexpr std::size_t kRowsPerWrite = 10 * kRowsPerStatement;
    for (std::size_t at = 0; at < updates.size(); at += kRowsPerWrite) {
        db.write([&](Connection& c) {
            const std::size_t end = std::min(updates.size(), at + kRowsPerWrite);
            for (std::size_t from = at; from < end; from += kRowsPerStatement) {
                const std::size_t to = std::min(end, from + kRowsPerStatement);
                // Both SQLite and PostgreSQL name the columns of a bare VALUES list column1 and
                // column2; here they are the account id and the skeleton.
                std::string sql =
                    "UPDATE accounts SET display_name_skeleton = v.column2 FROM (VALUES ";
                storage::Params params;
                for (std::size_t i = from; i < to; ++i) {
                    sql += i == from ? "(?, ?)" : ", (?, ?)";
                    // Bound id first, the reverse of the order in the pair, to match column1 and
                    // column2. Swapped, the WHERE would compare ids with skeletons.
                    params.emplace_back(updates[i].second);
                    params.emplace_back(updates[i].first);
                }
                sql += ") AS v WHERE accounts.id = v.column1";
                c.execute(sql, params);
            }
        });
    }
    spdlog::info("display names: {} given their confusable skeleton, {} left without",
                 updates.size(), skipped);
    return static_cast<int>(updates.size());
}

protocol::PlayerProfile getProfile(Context& ctx, const Session& s) {
    return ctx.db.readOne([&](Connection& c) {
        Row row;
        // A NULL display name, for an account that has not chosen one, becomes an empty string.
        if (!c.queryOne("SELECT id, COALESCE(display_name, ''), avatar_url, created_at FROM "
                        "accounts WHERE id = ?",
                        {s.accountId}, row)) {
            throw ApiError(ErrorCode::Unauthorized, "the account no longer exists");
        }
        return protocol::PlayerProfile{row.text(0), row.text(1), row.text(2), row.integer(3)};
    });
}

void updateAvatar(Context& ctx, const Session& s, const protocol::UpdateAvatarRequest& req) {
    // An empty address is allowed and removes the picture.
    if (!req.avatarUrl.empty() && !text::isHttpUrl(req.avatarUrl, protocol::kAvatarUrlMaxLength)) {
        throw ApiError(ErrorCode::InvalidRequest,
                       "avatarUrl must be empty or an http(s) address of at most 1024 bytes");
    }
    ctx.db.write([&](Connection& c) {
        c.execute("UPDATE accounts SET avatar_url = ? WHERE id = ?", {req.avatarUrl, s.accountId});
    });
    if (ctx.boards) ctx.boards->clear();
}

void updateUserData(Context& ctx, const Session& s, const protocol::UpdateUserDataRequest& req) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : req.data) {
        keys.push_back(k);
        if (v.size() > static_cast<std::size_t>(protocol::kUserDataValueMaxBytes)) {
            throw ApiError(ErrorCode::LimitExceeded, "the value of '" + k + "' is over 16 KiB");
        }
        if (!text::isCleanText(v)) {
            throw ApiError(ErrorCode::InvalidRequest,
                           "the value of '" + k + "' must be UTF-8 text");
        }
    }
    checkKeys(keys);
    checkKeys(req.removeKeys);
    // Counts entries as sent, so a key repeated in removeKeys counts each time. This bounds one
    // request; what the account holds in total is checked after the writes.
    if (keys.size() + req.removeKeys.size() >
        static_cast<std::size_t>(protocol::kUserDataMaxKeys)) {
        throw ApiError(ErrorCode::LimitExceeded, "too many keys in one update");
    }
    ctx.db.write([&](Connection& c) {
        // Must come first: two updates running at once could otherwise each pass the totals check
        // without seeing the other's rows, and together exceed the limit.
        lockAccount(c, s.accountId);
        const std::int64_t now = ctx.clock.nowMs();
        // Removals go before writes, so a key named in both ends up with its new value. Removing a
        // key that is not stored is no error.
        for (const auto& k : req.removeKeys) {
            c.execute("DELETE FROM user_data WHERE account_id = ? AND data_key = ?",
                      {s.accountId, k});
        }
        for (const auto& [k, v] : req.data) {
            // The size includes the key: "lang" with value "en" counts 6 bytes. An existing key
            // has its size replaced, so the sum below does not count the former value.
            c.execute(
                "INSERT INTO user_data (account_id, data_key, value, size_bytes, updated_at) "
                "VALUES (?, ?, ?, ?, ?) ON CONFLICT (account_id, data_key) DO UPDATE SET "
                "value = excluded.value, size_bytes = excluded.size_bytes, "
                "updated_at = excluded.updated_at",
                {s.accountId, k, v, static_cast<std::int64_t>(k.size() + v.size()), now});
        }
        // Measured after the changes, so replaced and removed keys are already accounted for; a
        // throw has to undo the writes above. With 60 keys stored, 2 removed and 7 new, the count
        // is 65 and the update is refused. COALESCE covers an account left with no keys, where SUM
        // gives NULL.
        Row totals;
        c.queryOne(
            "SELECT COUNT(*), COALESCE(SUM(size_bytes), 0) FROM user_data WHERE "
            "account_id = ?",
            {s.accountId}, totals);
        if (totals.integer(0) > protocol::kUserDataMaxKeys) {
            throw ApiError(ErrorCode::LimitExceeded, "an account may keep at most 64 keys");
        }
        if (totals.integer(1) > ctx.config.quotas.userDataBytes) {
            throw ApiError(ErrorCode::LimitExceeded,
                           "an account may keep at most " +
                               std::to_string(ctx.config.quotas.userDataBytes) +
                               " bytes of user data");
        }
    });
}

protocol::GetUserDataResponse getUserData(Context& ctx, const Session& s,
                                          const protocol::GetUserDataRequest& req) {
    checkKeys(req.keys);
    // The set drops repeated keys. Rows of the account are all read and filtered here; a wanted
    // key that is not stored is just absent from the answer.
    std::set<std::string> wanted(req.keys.begin(), req.keys.end());
    return ctx.db.readOne([&](Connection& c) {
        protocol::GetUserDataResponse res;
        for (const Row& r : c.query("SELECT data_key, value FROM user_data WHERE account_id = ? "
                                    "ORDER BY data_key",
                                    {s.accountId})) {
            std::string k = r.text(0);
            if (wanted.empty() || wanted.count(k)) res.data[k] = r.text(1);
        }
        return res;
    });
}

}  // namespace server::domain
