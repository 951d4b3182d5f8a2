#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "protocol/errors.h"

namespace server {

// A refusal to hand back to the client: the code picks the HTTP status, the message is shown to
// the client as is (so it never carries secrets).
class ApiError : public std::runtime_error {
  public:
    ApiError(protocol::ErrorCode code, const std::string& message,
             std::optional<std::int64_t> retryAfterSeconds = std::nullopt)
        : std::runtime_error(message), code_(code), retryAfterSeconds_(retryAfterSeconds) {}
    [[nodiscard]] protocol::ErrorCode code() const noexcept { return code_; }
    // When the refusal passes with time (a quota's window), in whole seconds.
    [[nodiscard]] std::optional<std::int64_t> retryAfterSeconds() const noexcept {
        return retryAfterSeconds_;
    }

  private:
    protocol::ErrorCode code_;
    std::optional<std::int64_t> retryAfterSeconds_;
};

}  // namespace server
