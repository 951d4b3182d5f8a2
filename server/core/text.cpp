/*
 * Checks and normalises text byte by byte, without keeping state. Tokens, keys and web addresses
 * are limited to ASCII, so their byte length is also their character count. Display names and free
 * text may hold other scripts and go through utf8Length, which steps over whole sequences. Names
 * are expected to be trimmed before displayNameProblem sees them.
 */
#include "server/core/text.h"

#include "protocol/profile.h"
#include "protocol/utf8.h"

namespace server::text {

std::string trim(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

std::optional<std::size_t> utf8Length(std::string_view s) noexcept {
    std::size_t count = 0;
    // `count` rises once per sequence while the body moves `i` by its byte length, so a two-byte
    // letter counts as 1. Empty text gives 0, not nullopt.
    for (std::size_t i = 0; i < s.size(); ++count) {
        const std::size_t len = protocol::utf8SequenceLength(s, i);
        if (len == 0) return std::nullopt;
        i += len;
    }
    return count;
}

std::optional<std::string> displayNameProblem(std::string_view name) {
    // Validity has to be settled first, because the character loop below accepts every byte from
    // 0x80 up without looking at it.
    auto length = utf8Length(name);
    if (!length) return "the display name is not valid UTF-8";
    if (*length < static_cast<std::size_t>(protocol::kDisplayNameMinLength)) {
        return "the display name must have at least " +
               std::to_string(protocol::kDisplayNameMinLength) + " characters";
    }
    if (*length > static_cast<std::size_t>(protocol::kDisplayNameMaxLength)) {
        return "the display name must have at most " +
               std::to_string(protocol::kDisplayNameMaxLength) + " characters";
    }
    // Only a space that follows another space is refused here, so "a  b" fails at its second
    // space. One space at either end would pass, which is why the caller must trim first.
    char previous = 0;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        const bool ok = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' ||
                        (c == ' ' && previous != ' ');
        if (!ok) {
            return "the display name may only have letters, digits, '_', '-', '.' and single "
                   "spaces";
        }
        previous = ch;
    }
    return std::nullopt;
}

// Bytes outside A to Z stay as they are, so the key keeps the name's length and its UTF-8 form.
// Accented capitals and small letters remain different.
std::string nameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

bool isPrintableToken(std::string_view s, std::size_t max) noexcept {
    if (s.empty() || s.size() > max) return false;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    return true;
}

bool isKey(std::string_view s, std::size_t max, bool allowDotDash) noexcept {
    if (s.empty() || s.size() > max) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' ||
                        (allowDotDash && (c == '.' || c == '-'));
        if (!ok) return false;
    }
    return true;
}

bool isHttpUrl(std::string_view s, std::size_t max) noexcept {
    if (s.size() > max) return false;
    std::string_view rest;
    // substr stops at the end of a shorter string, so short input compares unequal instead of
    // reading past the end. The scheme must be in lower case.
    if (s.substr(0, 7) == "http://") {
        rest = s.substr(7);
    } else if (s.substr(0, 8) == "https://") {
        rest = s.substr(8);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;
    for (char ch : rest) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\') return false;
    }
    return true;
}

bool isCleanText(std::string_view s) noexcept {
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        if (c == 0x7f) return false;
    }
    return utf8Length(s).has_value();
}

}  // namespace server::text
