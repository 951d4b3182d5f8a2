#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace services {

// Standard alphabet, with padding.
[[nodiscard]] std::string base64Encode(std::span<const std::uint8_t> bytes);

}  // namespace services
