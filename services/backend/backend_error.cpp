/*
 * Builds the log text for failed backend calls.
 */
#include "services/backend/backend_error.h"

#include <fmt/format.h>

namespace services {

std::string_view toString(BackendErrorKind kind) noexcept {
    switch (kind) {
        case BackendErrorKind::NetworkDown:
            return "NetworkDown";
        case BackendErrorKind::TimedOut:
            return "TimedOut";
        case BackendErrorKind::Rejected:
            return "Rejected";
        case BackendErrorKind::NotLoggedIn:
            return "NotLoggedIn";
        case BackendErrorKind::BadResponse:
            return "BadResponse";
    }
    // Reached when kind holds a value outside the enumerators; with no default case, compilers can
    // warn when a new kind is not handled above.
    return "Unknown";
}

std::string BackendError::describe() const {
    if (kind == BackendErrorKind::Rejected) {
        // For example, "Rejected (name_taken, 409): ..."; the other kinds show no status.
        return fmt::format("Rejected ({}, {}): {}", serverCodeText, httpStatus, message);
    }
    return fmt::format("{}: {}", toString(kind), message);
}

}  // namespace services
