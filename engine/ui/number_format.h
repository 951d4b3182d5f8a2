#pragma once

#include <concepts>
#include <cstdint>
#include <string>

namespace engine {

// "N0": whole number with thousands separators: 1234567 → "1,234,567", -1234 → "-1,234";
// fractions round half away from zero (2.5 → "3").
[[nodiscard]] std::string formatN0(std::int64_t value);
[[nodiscard]] std::string formatN0(double value);
// "00": at least two digits: 5 → "05", 123 → "123", -5 → "-05"; fractions round as above.
[[nodiscard]] std::string format00(std::int64_t value);
[[nodiscard]] std::string format00(double value);
// Into a caller's buffer, for texts rewritten every frame (no allocation once it has grown).
void formatN0(std::int64_t value, std::string& out);
void format00(std::int64_t value, std::string& out);

// Plain ints (and other integer types) pick the whole-number forms, not the double ones.
template <std::integral T>
[[nodiscard]] std::string formatN0(T value) {
    return formatN0(static_cast<std::int64_t>(value));
}
template <std::integral T>
[[nodiscard]] std::string format00(T value) {
    return format00(static_cast<std::int64_t>(value));
}

}  // namespace engine
