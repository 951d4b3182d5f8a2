/*
 * Checks the sign-up method text and stores it as a single property row for the session's account,
 * replacing the value from an earlier call.
 */
#include "server/domain/analytics_properties.h"

#include "server/core/api_error.h"
#include "server/core/text.h"

namespace server::domain {

void setSignUpMethod(Context& ctx, const Session& s, const protocol::SignUpMethodRequest& req) {
    using protocol::ErrorCode;
    if (req.method.empty()) throw ApiError(ErrorCode::InvalidRequest, "method is empty");
    // Counts bytes, not characters, so non-ASCII text reaches the limit sooner.
    if (req.method.size() > static_cast<std::size_t>(protocol::kSignUpMethodMaxLength))
        throw ApiError(ErrorCode::LimitExceeded, "method is too long");
    if (!text::isCleanText(req.method))
        throw ApiError(ErrorCode::InvalidRequest, "method must be UTF-8 text");
    ctx.db.write([&](storage::Connection& c) {
        // The conflict key is account and property name, and the name is fixed here. A second call
        // therefore updates value and time in the same row.
        c.execute(
            "INSERT INTO analytics_user_properties (title_id, account_id, name, value, "
            "updated_at) VALUES (?, ?, 'sign_up_method', ?, ?) ON CONFLICT (account_id, name) "
            "DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at",
            {ctx.config.titleId, s.accountId, req.method, ctx.clock.nowMs()});
    });
}

}  // namespace server::domain
