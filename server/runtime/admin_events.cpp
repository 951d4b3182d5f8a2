/*
 * Reads analytics events with one query whose text and parameters grow together, then prints each
 * row as a JSON line or as escaped tab-separated columns.
 */
#include "server/runtime/admin_events.h"

#include <ostream>

#include "protocol/protocol.h"
#include "server/core/text.h"

namespace server::runtime::admin {

void listEvents(domain::Context& ctx, std::ostream& out, const std::string& accountId,
                std::int64_t sinceMs, int limit, bool json) {
    // Values are bound by position, so they must be added in the order of the question marks:
    // title, start time, account if given, limit.
    storage::Params params{ctx.config.titleId, sinceMs};
    // The left join keeps events of accounts with no sign_up_method, and COALESCE gives those an
    // empty string.
    std::string sql =
        "SELECT e.event_time, e.account_id, e.name, e.param_name, e.param_text, e.param_int, "
        "COALESCE(p.value, '') FROM analytics_events e LEFT JOIN analytics_user_properties p "
        "ON p.account_id = e.account_id AND p.name = 'sign_up_method' "
        "WHERE e.title_id = ? AND e.event_time >= ?";
    if (!accountId.empty()) {
        sql += " AND e.account_id = ?";
        params.emplace_back(accountId);
    }
    sql += " ORDER BY e.id LIMIT ?";
    params.emplace_back(static_cast<std::int64_t>(limit));
    const storage::Rows rows =
        ctx.db.read([&](storage::Connection& c) { return c.query(sql, params); });
    for (const storage::Row& r : rows) {
        // Column 4 holds a text value and column 5 an integer, which counts only where the text is
        // null. It goes out as a JSON number, and needs no escaping in the columns.
        const bool number = r.isNull(4) && !r.isNull(5);
        if (json) {
            protocol::Json j{{"timeMs", r.integer(0)},
                             {"accountId", r.text(1)},
                             {"name", r.text(2)},
                             {"paramName", r.text(3)},
                             {"signUpMethod", r.text(6)}};
            if (number)
                j["paramValue"] = r.integer(5);
            else
                j["paramValue"] = r.text(4);
            out << j.dump() << "\n";
        } else {
            // Names and values came from players: escaped, so none can add a line or a column.
            using text::logSafe;
            out << r.integer(0) << "\t" << logSafe(r.text(1)) << "\t" << logSafe(r.text(2)) << "\t"
                << logSafe(r.text(3)) << "\t" << (number ? r.text(5) : logSafe(r.text(4))) << "\t"
                << logSafe(r.text(6)) << "\n";
        }
    }
}

}  // namespace server::runtime::admin
