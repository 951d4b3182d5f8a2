/*
 * Turns whole numbers into decimal text, either with thousands commas or with at least two digits.
 * Doubles first pass through roundAway, then both styles take their digits from digitsOf and add
 * sign, commas or padding themselves. The overloads that return a string wrap the ones that fill a
 * caller's string.
 */
#include "engine/ui/number_format.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
std::int64_t roundAway(double v) {
    if (!std::isfinite(v)) return 0;
    const double r = std::round(v);  // half away from zero
    // 9.2e18 lies just inside the int64 range, so the cast below never gets a value it cannot
    // hold, which would be undefined behaviour.
    if (r >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (r <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

// Digits of |value| (as unsigned, so the smallest int64 works), most significant first.
int digitsOf(std::int64_t value, char (&buf)[24]) {
    std::uint64_t u =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    int n = 0;
    // The body runs before the test so that 0 still yields one digit.
    do {
        buf[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    for (int i = 0; i < n / 2; ++i)
        std::swap(buf[i], buf[n - 1 - i]);
    return n;
}
}  // namespace

void formatN0(std::int64_t value, std::string& out) {
    char d[24];
    const int n = digitsOf(value, d);
    out.clear();
    if (value < 0) out.push_back('-');
    for (int i = 0; i < n; ++i) {
        // A comma goes in where the digits left are a multiple of 3: 1234567 gets one before i = 1
        // (6 left) and i = 4 (3 left).
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(d[i]);
    }
}

void format00(std::int64_t value, std::string& out) {
    char d[24];
    const int n = digitsOf(value, d);
    out.clear();
    if (value < 0) out.push_back('-');
    if (n < 2) out.push_back('0');
    out.append(d, static_cast<std::size_t>(n));
}

std::string formatN0(std::int64_t value) {
    std::string s;
    formatN0(value, s);
    return s;
}
std::string formatN0(double value) {
    return formatN0(roundAway(value));
}
std::string format00(std::int64_t value) {
    std::string s;
    format00(value, s);
    return s;
}
std::string format00(double value) {
    return format00(roundAway(value));
}

}  // namespace engine
