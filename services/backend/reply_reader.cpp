/*
 * Sorts a finished HTTP exchange into the backend's error kinds. replyError() checks the transport
 * first, then the status, and reads the body only when the status is outside 2xx. badBody() is for
 * callers that got a 2xx reply but could not use its content.
 */
#include "services/backend/reply_reader.h"

#include <fmt/format.h>

namespace services {

std::optional<BackendError> replyError(const HttpReply& reply, std::string_view what) {
    BackendError error;
    switch (reply.transport) {
        case HttpReply::Transport::Down:
            error.kind = BackendErrorKind::NetworkDown;
            error.message = fmt::format("{}: cannot reach the server ({})", what, reply.failure);
            return error;
        case HttpReply::Transport::TimedOut:
            error.kind = BackendErrorKind::TimedOut;
            error.message = fmt::format("{}: no reply in time ({})", what, reply.failure);
            return error;
        case HttpReply::Transport::Ok:
            break;
    }
    // A 204 gives no error, while a 304 goes on to the error-body parse just as a 404 or 500 does.
    if (reply.status >= 200 && reply.status < 300) return std::nullopt;

    error.httpStatus = reply.status;
    try {
        const auto body = protocol::parseBody<protocol::ErrorBody>(reply.body);
        // Reached only if the parse succeeded; a throw goes to the handler, which reports
        // BadResponse instead.
        error.kind = BackendErrorKind::Rejected;
        error.serverCode = body.code;
        // The reader keeps an unknown code's text in the message; recover the wire form.
        const auto json = protocol::Json::parse(reply.body, nullptr, false);
        // A fallback, replaced when the body has a string at error.code. The non-throwing parse
        // yields a discarded value on bad JSON, which is_object() rejects.
        error.serverCodeText = protocol::toString(body.code);
        if (json.is_object() && json.contains("error") && json["error"].is_object() &&
            json["error"].contains("code") && json["error"]["code"].is_string()) {
            error.serverCodeText = json["error"]["code"].get<std::string>();
        }
        error.message = fmt::format("{}: {}", what, body.message);
    } catch (const std::exception& e) {
        // An error status without the protocol's error body: a proxy page, a crash, garbage.
        error.kind = BackendErrorKind::BadResponse;
        error.message =
            fmt::format("{}: HTTP {} without an error body ({})", what, reply.status, e.what());
    }
    return error;
}

BackendError badBody(const HttpReply& reply, std::string_view what, std::string_view why) {
    BackendError error;
    error.kind = BackendErrorKind::BadResponse;
    // Keeps the success status: an unreadable 200 gives BadResponse with httpStatus 200.
    error.httpStatus = reply.status;
    error.message = fmt::format("{}: unreadable reply ({})", what, why);
    return error;
}

}  // namespace services
