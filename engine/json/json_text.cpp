#include "engine/json/json_text.h"

#include <charconv>
#include <cmath>

namespace engine::json {

Result<Json> parse(std::string_view text) {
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
