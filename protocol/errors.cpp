/*
 * Ties each error code to its wire text and HTTP status through one table, and converts error
 * bodies to and from JSON. Writing looks the text up by code; reading goes back from text to code,
 * since several codes share a status such as 409.
 */
#include "protocol/errors.h"

#include <array>
#include <utility>

#include "protocol/json_fields.h"

namespace protocol {
namespace {

struct CodeInfo {
    ErrorCode code;
    const char* text;
    int status;
};

// Internal must stay the last row, because info() falls back to it. An enum value added without a
// row here would go out as "internal" with status 500.
constexpr std::array kCodes{
    CodeInfo{ErrorCode::InvalidRequest, "invalid_request", 400},
    CodeInfo{ErrorCode::BodyTooLarge, "body_too_large", 413},
    CodeInfo{ErrorCode::Unauthorized, "unauthorized", 401},
    CodeInfo{ErrorCode::SessionExpired, "session_expired", 401},
    CodeInfo{ErrorCode::Forbidden, "forbidden", 403},
    CodeInfo{ErrorCode::AdminRequired, "admin_required", 403},
    CodeInfo{ErrorCode::NotFound, "not_found", 404},
    CodeInfo{ErrorCode::MethodNotAllowed, "method_not_allowed", 405},
    CodeInfo{ErrorCode::AccountNotFound, "account_not_found", 404},
    CodeInfo{ErrorCode::TitleMismatch, "title_mismatch", 400},
    CodeInfo{ErrorCode::IdentityLinkedElsewhere, "identity_linked_elsewhere", 409},
    CodeInfo{ErrorCode::NotLinked, "not_linked", 409},
    CodeInfo{ErrorCode::InvalidDisplayName, "invalid_display_name", 400},
    CodeInfo{ErrorCode::NameTaken, "name_taken", 409},
    CodeInfo{ErrorCode::InvalidSocialToken, "invalid_social_token", 401},
    CodeInfo{ErrorCode::SocialLinkedElsewhere, "social_linked_elsewhere", 409},
    CodeInfo{ErrorCode::LimitExceeded, "limit_exceeded", 400},
    CodeInfo{ErrorCode::InvalidAttachment, "invalid_attachment", 400},
    CodeInfo{ErrorCode::RateLimited, "rate_limited", 429},
    CodeInfo{ErrorCode::QuotaExceeded, "quota_exceeded", 429},
    CodeInfo{ErrorCode::Unavailable, "unavailable", 503},
    CodeInfo{ErrorCode::Internal, "internal", 500},
};

const CodeInfo& info(ErrorCode code) noexcept {
    for (const auto& c : kCodes) {
        if (c.code == code) return c;
    }
    return kCodes.back();
}

}  // namespace

const char* toString(ErrorCode code) noexcept {
    return info(code).text;
}

int httpStatus(ErrorCode code) noexcept {
    return info(code).status;
}

// The match is exact and case-sensitive.
std::optional<ErrorCode> errorCodeFromString(std::string_view text) noexcept {
    for (const auto& c : kCodes) {
        if (text == c.text) return c.code;
    }
    return std::nullopt;
}

void to_json(nlohmann::ordered_json& j, const ErrorBody& v) {
    j = Json::object();
    j["error"] = Json{{"code", toString(v.code)}, {"message", v.message}};
    // The member is left out when unset, so a reader can tell no hint from a wait of 0 seconds.
    if (v.retryAfterSeconds) j["error"]["retryAfterSeconds"] = *v.retryAfterSeconds;
}

void from_json(const nlohmann::ordered_json& j, ErrorBody& v) {
    const Json& e = fields::object(j, "error");
    std::string code;
    fields::required(e, "code", code);
    fields::optional(e, "message", v.message);
    // -1 marks a missing or null member; any negative value sent is likewise dropped, while 0 is
    // kept.
    std::int64_t retry = -1;
    fields::optional(e, "retryAfterSeconds", retry);
    if (retry >= 0) v.retryAfterSeconds = retry;
    if (auto known = errorCodeFromString(code)) {
        v.code = *known;
    } else {
        v.code = ErrorCode::Internal;
        // Code "foo" with message "bar" becomes "foo: bar", so the unrecognised code still shows
        // up in logs or messages.
        v.message = code + ": " + v.message;
    }
}

}  // namespace protocol
