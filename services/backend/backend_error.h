#pragma once

#include <string>
#include <string_view>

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
    // The server's error code for Rejected (for example "NameNotAvailable"); empty otherwise.
    std::string serverCode;
    // Human-readable context for the log. Never holds the session ticket.
    std::string message;
    // The HTTP status of a Rejected or BadResponse reply; 0 when no reply arrived.
    int httpStatus = 0;

    [[nodiscard]] bool is(BackendErrorKind k) const noexcept { return kind == k; }
    [[nodiscard]] bool rejectedWith(std::string_view code) const noexcept {
        return kind == BackendErrorKind::Rejected && serverCode == code;
    }
    // "Rejected (NameNotAvailable, 409): the display name is taken", for the log.
    [[nodiscard]] std::string describe() const;
};

}  // namespace services
