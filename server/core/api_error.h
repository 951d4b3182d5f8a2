#pragma once

#include <stdexcept>
#include <string>

#include "protocol/errors.h"

namespace server {

// A refusal to hand back to the client: the code picks the HTTP status, the message is shown to
// the client as is (so it never carries secrets).
class ApiError : public std::runtime_error {
  public:
    ApiError(protocol::ErrorCode code, const std::string& message)
        : std::runtime_error(message), code_(code) {}
    [[nodiscard]] protocol::ErrorCode code() const noexcept { return code_; }

  private:
    protocol::ErrorCode code_;
};

}  // namespace server
