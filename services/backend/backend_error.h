#pragma once

#include <string>
#include <string_view>

#include "protocol/errors.h"

namespace services {

// Why a backend or social-network call failed. The game logs the error and plays on offline; no
// kind is retried by the client.
enum class BackendErrorKind {
    NetworkDown,  // no connection could be made (no server, no network, connection dropped)
    TimedOut,     // connected, but the server did not answer within the configured time
    Rejected,     // the server answered with an error: see serverCode and message
    NotLoggedIn,  // the call needs a session and no login has succeeded yet; nothing was sent
    BadResponse,  // the server answered something that is not a valid reply
};

[[nodiscard]] std::string_view toString(BackendErrorKind kind) noexcept;

struct BackendError {
    BackendErrorKind kind = BackendErrorKind::NetworkDown;
    // The server's error code; meaningful for Rejected only. A code this client does not know
    // (a newer server) reads as Internal, with the server's text kept in serverCodeText.
    protocol::ErrorCode serverCode = protocol::ErrorCode::Internal;
    std::string serverCodeText;
    // Human-readable context for the log. Never holds the session ticket or an access token.
    std::string message;
    // The HTTP status of a Rejected or BadResponse reply; 0 when no reply arrived.
    int httpStatus = 0;

    [[nodiscard]] bool is(BackendErrorKind k) const noexcept { return kind == k; }
    [[nodiscard]] bool rejectedWith(protocol::ErrorCode code) const noexcept {
        return kind == BackendErrorKind::Rejected && serverCode == code;
    }
    // The display name belongs to another player: the menu shows "Name already taken".
    [[nodiscard]] bool nameTaken() const noexcept {
        return rejectedWith(protocol::ErrorCode::NameTaken);
    }
    // "Rejected (name_taken, 409): ..." or "TimedOut: ...", for the log.
    [[nodiscard]] std::string describe() const;
};

}  // namespace services
