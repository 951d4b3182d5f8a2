#pragma once

#include <cstddef>
#include <string_view>

namespace protocol {

// Length in bytes of the UTF-8 sequence that starts at s[i] (1 for ASCII), or 0 when the bytes
// there are not one well-formed sequence: a stray continuation byte, a truncated sequence, an
// overlong form, a surrogate or a code point past U+10FFFF.
[[nodiscard]] std::size_t utf8SequenceLength(std::string_view s, std::size_t i) noexcept;

}  // namespace protocol
