/*
 * Reads and writes the key/value data stored for the configured title. Reading selects all of the
 * title's rows and filters them in memory by the requested keys. Writing validates the entire
 * request first and only then removes and upserts rows, so a rejected entry leaves the stored data
 * untouched.
 */
#include "server/domain/title_data.h"

#include <set>

#include "server/core/api_error.h"
#include "server/core/text.h"

namespace server::domain {

using protocol::ErrorCode;
using storage::Connection;

namespace {

void checkKey(const std::string& k) {
    if (!text::isKey(k, 128)) {
        throw ApiError(ErrorCode::InvalidRequest,
                       "title data keys are 1 to 128 letters, digits, '_', '.' or '-'");
    }
}

}  // namespace

protocol::TitleDataResponse getTitleData(Context& ctx, const protocol::GetTitleDataRequest& req) {
    for (const auto& k : req.keys)
        checkKey(k);
    // An empty request list means every key, and duplicates collapse here. A requested key without
    // a row is simply absent from the reply, not an error.
    std::set<std::string> wanted(req.keys.begin(), req.keys.end());
    return ctx.db.readOne([&](Connection& c) {
        protocol::TitleDataResponse res;
        for (const auto& r : c.query("SELECT data_key, value FROM title_data WHERE title_id = ? "
                                     "ORDER BY data_key",
                                     {ctx.config.titleId})) {
            std::string k = r.text(0);
            if (wanted.empty() || wanted.count(k)) res.data[k] = r.text(1);
        }
        return res;
    });
}

void setTitleData(Context& ctx, const protocol::SetTitleDataRequest& req) {
    for (const auto& [k, v] : req.data) {
        checkKey(k);
        // Counts bytes, not characters; a value of exactly the limit passes.
        if (v.size() > static_cast<std::size_t>(protocol::kTitleDataValueMaxBytes)) {
            throw ApiError(ErrorCode::LimitExceeded, "the value of '" + k + "' is over 1 MiB");
        }
        if (!text::isCleanText(v)) {
            throw ApiError(ErrorCode::InvalidRequest, "the value of '" + k + "' must be UTF-8");
        }
    }
    for (const auto& k : req.removeKeys)
        checkKey(k);
    ctx.db.write([&](Connection& c) {
        const std::int64_t now = ctx.clock.nowMs();
        // Removals run before the upserts, so a key named in both lists ends up stored with its
        // new value.
        for (const auto& k : req.removeKeys) {
            c.execute("DELETE FROM title_data WHERE title_id = ? AND data_key = ?",
                      {ctx.config.titleId, k});
        }
        for (const auto& [k, v] : req.data) {
            // Replaces the value and time of an existing row; all rows of one call share the same
            // timestamp.
            c.execute(
                "INSERT INTO title_data (title_id, data_key, value, updated_at) VALUES "
                "(?, ?, ?, ?) ON CONFLICT (title_id, data_key) DO UPDATE SET "
                "value = excluded.value, updated_at = excluded.updated_at",
                {ctx.config.titleId, k, v, now});
        }
    });
}

}  // namespace server::domain
