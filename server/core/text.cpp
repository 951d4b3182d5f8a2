/*
 * Checks and rewrites text that comes from outside: display names, tokens, keys, URLs and free
 * text, plus escaping for logs and markup. The checks only report and leave their input alone,
 * while trim, nameKey, logSafe and escapeMarkup return new strings. Whatever must understand UTF-8
 * relies on protocol::utf8SequenceLength, whose 0 marks a malformed byte. Character classes are
 * otherwise ASCII ranges written out by hand, so the results do not depend on the locale.
 */
#include "server/core/text.h"

#include <cstdint>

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

// Counts code points, not bytes or visible glyphs: "é" as one code point counts 1 although it
// takes two bytes. Empty text is valid and gives 0, which differs from nullopt.
std::optional<std::size_t> utf8Length(std::string_view s) noexcept {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++count) {
        const std::size_t len = protocol::utf8SequenceLength(s, i);
        if (len == 0) return std::nullopt;
        i += len;
    }
    return count;
}

// Returns the reason for a refusal, or nullopt when the name is acceptable. checkDisplayName calls
// this after normalising, trimming and rejecting hidden characters, none of which is repeated
// here; a single leading space, for instance, would pass.
std::optional<std::string> displayNameProblem(std::string_view name) {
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
    char previous = 0;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up belong to sequences already found well formed, so letters of other
        // scripts pass. A space is refused only straight after another one: "a b" passes, "a  b"
        // does not.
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

// Folds ASCII capitals only; the bytes of other scripts stay as they are, so the key remains valid
// UTF-8 if the name was.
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
        // Leaves 0x21 to 0x7E, so spaces, control characters and non-ASCII bytes are all refused.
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

// Checks the form only, without parsing host or port. The scheme must be in lower case, and `max`
// counts its characters too.
bool isHttpUrl(std::string_view s, std::size_t max) noexcept {
    if (s.size() > max) return false;
    std::string_view rest;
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
        // The cast to unsigned matters: where char is signed, UTF-8 bytes would be negative and
        // count as control characters.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        if (c == 0x7f) return false;
    }
    return utf8Length(s).has_value();
}

namespace {

// Code points that could break or disguise a log line although they are valid UTF-8.
bool isHiddenControl(std::uint32_t cp) {
    // These are the C1 controls, the line and paragraph separators, and the bidirectional
    // embeddings, overrides, isolates and marks.
    return (cp >= 0x80 && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x202a && cp <= 0x202e) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200e ||
           cp == 0x200f || cp == 0x061c;
}

// Needs `len` from utf8SequenceLength for the same position, since it checks nothing itself. The
// mask keeps the payload bits of the lead byte: for E2 80 AE, len is 3, the mask 0x0F leaves 2,
// and the two following bytes bring the value to 0x202E.
std::uint32_t decodeAt(std::string_view s, std::size_t i, std::size_t len) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (len == 1) return b0;
    std::uint32_t cp = b0 & (0x7f >> len);
    for (std::size_t k = 1; k < len; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    return cp;
}

void appendHex(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0xf]);
}

}  // namespace

std::string logSafe(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = protocol::utf8SequenceLength(s, i);
        // Escaping one byte and moving on by one lets the scan pick up again at the next
        // well-formed sequence.
        if (len == 0) {
            appendHex(out, c);
            ++i;
            continue;
        }
        if (len == 1) {
            if (c < 0x20 || c == 0x7f) {
                appendHex(out, c);
            } else if (c == '\\') {
                // Doubling a backslash keeps a typed "\x0A" distinct from an escaped line feed.
                out += "\\\\";
            } else {
                out.push_back(static_cast<char>(c));
            }
        } else if (isHiddenControl(decodeAt(s, i, len))) {
            for (std::size_t k = 0; k < len; ++k)
                appendHex(out, static_cast<unsigned char>(s[i + k]));
        } else {
            out.append(s.substr(i, len));
        }
        i += len;
    }
    return out;
}

std::string escapeMarkup(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // A single pass over the input means that the '&' of an entity just written is not escaped
    // again.
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";  // understood by HTML and XML alike
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace server::text
