#include "engine/json/json_text.h"

#include <charconv>
#include <cmath>

namespace engine::json {

namespace {

// Copying, comparing and printing a JSON value recurse once per level, so a hostile text of a
// million brackets would overflow the stack long after parsing. Records never nest that deep.
constexpr int kMaxDepth = 512;

// The offset of the first bracket beyond kMaxDepth, outside strings; npos if there is none.
std::size_t tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

Result<Json> parse(std::string_view text) {
    if (const std::size_t at = tooDeepAt(text); at != std::string_view::npos) {
        return Error{"malformed JSON at byte " + std::to_string(at) + ": nested deeper than " +
                         std::to_string(kMaxDepth) + " levels",
                     at};
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // e.byte counts from 1 and names the byte the parser stopped at.
        const std::size_t position = e.byte > 0 ? e.byte - 1 : 0;
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] parse error at line 1, column 6: "
        // prefix; the position is reported as a byte offset instead.
        if (auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
        return Error{"malformed JSON at byte " + std::to_string(position) + ": " + what, position};
    } catch (const std::exception& e) {
        return Error{std::string("malformed JSON: ") + e.what()};
    }
}

std::string dump(const Json& value) {
    try {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception&) {
        // Only allocation failure is left; an empty text reads back as malformed, never as data.
        return {};
    }
}

Json floatValue(float value) {
    if (!std::isfinite(value)) return Json(nullptr);
    // The shortest digits that give back this float, held as the double nearest to them: that
    // double prints as the same digits, which the float itself widened to double would not.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double widened = value;
    if (ec == std::errc()) std::from_chars(buf, end, widened);
    return Json(widened);
}

}  // namespace engine::json
