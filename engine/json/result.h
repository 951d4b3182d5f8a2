#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "engine/core/result.h"

namespace engine::json {

// Why reading failed. `position` is the 0-based byte offset in the text where reading stopped,
// or kNoPosition when the failure is not tied to one byte.
struct Error {
    static constexpr std::size_t kNoPosition = std::numeric_limits<std::size_t>::max();

    std::string message;
    std::size_t position = kNoPosition;
};

// A value read from JSON, or why it could not be read.
template <class T>
using Result = engine::Result<T, Error>;

}  // namespace engine::json
