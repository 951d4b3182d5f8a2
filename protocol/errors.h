#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace protocol {

// Error codes of the wire protocol. The string form is stable and is what travels; the enum
// order is not part of the protocol. Every error reply has the body
//   {"error": {"code": "<code>", "message": "<human-readable text>"}}
// with the HTTP status given by httpStatus(). A refusal that passes with time (quota_exceeded,
// rate_limited) may add "retryAfterSeconds": n there, and the HTTP header Retry-After.
enum class ErrorCode {
    InvalidRequest,           // "invalid_request"           400 malformed JSON or fields
    BodyTooLarge,             // "body_too_large"            413
    Unauthorized,             // "unauthorized"              401 no or unknown session ticket
    SessionExpired,           // "session_expired"           401 ticket past its expiry
    Forbidden,                // "forbidden"                 403 another account's data
    AdminRequired,            // "admin_required"            403 missing or wrong admin credential
    NotFound,                 // "not_found"                 404 unknown route or record
    MethodNotAllowed,         // "method_not_allowed"        405
    AccountNotFound,          // "account_not_found"         404 login without createAccount
    TitleMismatch,            // "title_mismatch"            400 unknown title id
    IdentityLinkedElsewhere,  // "identity_linked_elsewhere" 409 link without forceLink
    NotLinked,                // "not_linked"                409 unlink with nothing linked
    InvalidDisplayName,       // "invalid_display_name"      400 length or characters
    NameTaken,                // "name_taken"                409 "Name already taken"
    InvalidSocialToken,       // "invalid_social_token"      401 social token unknown/expired
    SocialLinkedElsewhere,    // "social_linked_elsewhere"   409 link-social without forceLink
    LimitExceeded,            // "limit_exceeded"            400 size or count limits of data
    InvalidAttachment,        // "invalid_attachment"        400 report attachment not a JPEG
    RateLimited,              // "rate_limited"              429
    QuotaExceeded,            // "quota_exceeded"            429 an account's quota; retry later
    Unavailable,              // "unavailable"               503 shutting down or store busy
    Internal,                 // "internal"                  500
};

[[nodiscard]] const char* toString(ErrorCode code) noexcept;
// Unknown strings map to nullopt (a newer server's code); treat them as Internal.
[[nodiscard]] std::optional<ErrorCode> errorCodeFromString(std::string_view text) noexcept;
[[nodiscard]] int httpStatus(ErrorCode code) noexcept;

struct ErrorBody {
    ErrorCode code = ErrorCode::Internal;
    std::string message;
    std::optional<std::int64_t> retryAfterSeconds;
};

void to_json(nlohmann::ordered_json& j, const ErrorBody& v);
// Reads {"error": {...}}; an unknown code becomes Internal with the text kept in the message.
void from_json(const nlohmann::ordered_json& j, ErrorBody& v);

}  // namespace protocol
